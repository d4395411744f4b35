# SPDX-License-Identifier: GPL-3.0-or-later

# VELLORA_SOUND_FILES: the sound files the generator writes and the program loads, read from the program's
# own table of them (kSoundFiles in src/platform/sound_slots.h, one entry a line), which the generator also
# reads. A change to the table configures the build again.
set(_vellora_sound_table ${PROJECT_SOURCE_DIR}/src/platform/sound_slots.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_vellora_sound_table})
file(STRINGS ${_vellora_sound_table} _vellora_sound_size REGEX "std::array<SoundFile, [0-9]+> kSoundFiles")
string(REGEX REPLACE ".*<SoundFile, ([0-9]+)>.*" "\\1" _vellora_sound_size "${_vellora_sound_size}")
file(STRINGS ${_vellora_sound_table} _vellora_sound_entries REGEX "^ *{SoundSlot::[A-Za-z0-9]+, \"[^\"]+\"},")
set(VELLORA_SOUND_FILES)
foreach(entry ${_vellora_sound_entries})
  string(REGEX REPLACE "^ *{SoundSlot::[A-Za-z0-9]+, \"([^\"]+)\"},.*" "\\1" file "${entry}")
  list(APPEND VELLORA_SOUND_FILES ${file})
endforeach()
list(LENGTH VELLORA_SOUND_FILES _vellora_sound_count)
if(NOT _vellora_sound_count EQUAL _vellora_sound_size)
  message(FATAL_ERROR "${_vellora_sound_table}: read ${_vellora_sound_count} of the ${_vellora_sound_size} "
                      "entries of kSoundFiles; keep one entry a line")
endif()
