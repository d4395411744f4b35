// Appends visits to the history at argv[1] for ever, printing each committed row's id on its own line
// only after its transaction has committed. The kill test kills it at random moments.
#include <cstdio>
#include <string>

#include "history/history_store.h"
#include "history_fixture.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    vellora::history::test::EnsureCoreApp();
    std::string error;
    auto store = vellora::history::HistoryStore::Open(argv[1], vellora::history::Access::ReadWrite, error);
    if (!store) {
        std::fprintf(stderr, "history_writer: %s\n", error.c_str());
        return 1;
    }
    for (int n = 0;; ++n) {
        vellora::history::VisitRecord r = vellora::history::test::SampleVisit(n, 1 + n % 10);
        if (!store->Append(r, error)) {
            std::fprintf(stderr, "history_writer: %s\n", error.c_str());
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(r.id));
        std::fflush(stdout);
    }
}
