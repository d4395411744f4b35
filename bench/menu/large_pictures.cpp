// SPDX-License-Identifier: GPL-3.0-or-later

// Players' pictures far larger than the panels that show them: twenty 4096 x 4096 one-bit BMPs (2 MiB
// each), ten registered players. Prints the time to load the ten records, the memory the process holds
// afterwards, and the bytes an exit's save of all ten writes. Usage: large_pictures [SIDE]
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu/player_store.h"
#include "platform/file_io.h"
#include "platform/memory_picture.h"

namespace {

using namespace vellora;

// A one-bit BMP of side x side, black and white stripes.
std::string OneBitBmp(int side) {
    // BMP rows are padded to whole 32-bit words: a side of 4096 gives 128 words, or 512 bytes, and
    // a side of 33 gives 2 words, or 8 bytes.
    const int rowBytes = ((side + 31) / 32) * 4;
    const int pixelBytes = rowBytes * side;
    // The pixels follow the 14-byte file header, the 40-byte info header and two 4-byte palette
    // entries, so they start at byte 62; side 4096 makes a file of 62 + 2097152 = 2097214 bytes.
    const int offset = 14 + 40 + 8;
    std::string b;
    // BMP fields are little-endian, so the low byte goes first whatever the host's byte order.
    auto u16 = [&b](int v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    b += "BM";
    u32(offset + pixelBytes);
    u32(0);
    u32(offset);
    u32(40);
    u32(side);
    u32(side);
    u16(1);
    u16(1);
    u32(0);
    u32(pixelBytes);
    u32(2835);
    u32(2835);
    u32(2);
    u32(0);
    // The palette's order gives the bits their meaning: a 0 bit is black, a 1 bit white.
    u32(0);           // black
    u32(0x00FFFFFF);  // white
    // The pattern changes every eight rows: rows 0 to 7 repeat 0x0F (four black, four white
    // pixels), rows 8 to 15 repeat 0xAA (single pixels alternating).
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < rowBytes; ++x) b += static_cast<char>((y / 8) % 2 ? 0xAA : 0x0F);
    return b;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // statm counts pages, so with 4096-byte pages each one adds 4 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 4096;
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folderName[] = "/tmp/vellora-bench-XXXXXX";
    if (::mkdtemp(folderName) == nullptr) return 1;
    const std::string folder = folderName;
    std::string ini;
    for (int slot = 1; slot <= 10; ++slot)
        ini += "[M" + std::to_string(slot) + "]\r\nSet=1\r\nName=P" + std::to_string(slot) + "\r\n";
    // The temporary stream closes at the end of the statement, which flushes the file before the
    // store reads it.
    std::ofstream(folder + "/vellora.ini", std::ios::binary) << ini;
    const std::string bmp = OneBitBmp(side);
    for (int slot = 1; slot <= 10; ++slot) {
        std::ofstream(folder + "/" + std::to_string(slot) + "-Graph.bmp", std::ios::binary) << bmp;
        std::ofstream(folder + "/" + std::to_string(slot) + "-History.bmp", std::ios::binary) << bmp;
    }

    // Taken once bmp is built: that string lives to the end, so it counts in both readings and
    // cancels out.
    const long before = ResidentKiB();
    platform::MemoryPicture blankGraph(131, 90), blankHistory(131, 99);
    std::array<std::unique_ptr<platform::MemoryPicture>, kPlayerCount> graphs, histories;
    menu::SlotPictures pictures;
    pictures.blankGraph = &blankGraph;
    pictures.blankHistory = &blankHistory;
    // SlotPictures gets raw pointers; the two arrays keep ownership and are declared before the
    // store, so they outlive it.
    for (std::size_t s = 0; s < kPlayerCount; ++s) {
        graphs[s] = std::make_unique<platform::MemoryPicture>(131, 90);
        histories[s] = std::make_unique<platform::MemoryPicture>(131, 99);
        pictures.graph[s] = graphs[s].get();
        pictures.history[s] = histories[s].get();
    }
    PlayerRecords records{};
    std::size_t written = 0;
    int files = 0;
    menu::PlayerStore store(
        records, pictures, menu::StoreLocations{folder + "/vellora.ini", folder},
        [](const std::string& path, menu::FileFailure) {
            std::fprintf(stderr, "failed: %s\n", path.c_str());
        },
        [&](const std::string& path, std::string_view bytes) {
            // Counted before the write is tried, so a failed write is included.
            written += bytes.size();
            ++files;
            return platform::WriteFileAtomically(path, bytes);
        });

    const auto start = std::chrono::steady_clock::now();
    for (int slot = 0; slot < kPlayerCount; ++slot) store.LoadPlayerRecord(slot);
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read before the saves, so that their buffers don't enter the figure.
    const long loaded = ResidentKiB();
    for (int slot = 0; slot < kPlayerCount; ++slot) store.SavePlayerRecord(slot);
    std::printf("twenty %d x %d one-bit pictures (%zu bytes each)\n", side, side, bmp.size());
    std::printf("load ten records: %.2f s; memory held: %ld KiB more than before\n", loadSeconds,
                loaded - before);
    std::printf("save ten records: %d files, %zu bytes written\n", files, written);
    std::printf("slot 1's graph now %d x %d\n", graphs[0]->Width(), graphs[0]->Height());
    std::filesystem::remove_all(folder);
    return 0;
}
