# SPDX-License-Identifier: GPL-3.0-or-later

# The sound files the generator writes and the program loads (src/platform/sound_slots.h holds the same list,
# with their slots, for the program).
set(VELLORA_SOUND_FILES
  stop1.wav stop2.wav bet.wav window.wav auto.wav payout.wav replay.wav start.wav
  vellora.wav chance.wav bonus.wav start2.wav drop.wav start5.wav start3.wav chance3.wav)
