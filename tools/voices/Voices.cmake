# Speaks the announcements into the run folder's "Sounds" with espeak-ng, over the
# synthesised stand-ins that the data generator wrote there. Without espeak-ng, or when a
# phrase can't be spoken, the stand-in stays. The settings are fixed, so the same espeak-ng
# speaks the same clips every time. It writes 16-bit mono PCM WAV files, which the data
# generator (MAKEDATA) rewrites in the game's mixer format, so that the game reads them as
# they are.
# Usage: cmake -DOUT=<run folder> -DMAKEDATA=<makedata program> -P Voices.cmake
if(NOT OUT OR NOT MAKEDATA)
  message(FATAL_ERROR "Voices.cmake: OUT (the run folder) or MAKEDATA is not set")
endif()
find_program(QUOR_ESPEAK espeak-ng)
if(NOT QUOR_ESPEAK)
  message(STATUS "espeak-ng is not installed: the announcements stay synthesised")
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Announcements.cmake)
file(MAKE_DIRECTORY "${OUT}/Sounds")
foreach(_entry IN LISTS QUOR_ANNOUNCEMENTS)
  string(REPLACE "|" ";" _fields "${_entry}")
  list(GET _fields 0 _cue)
  list(GET _fields 1 _pitch)
  list(GET _fields 2 _speed)
  list(GET _fields 3 _words)
  set(_target "${OUT}/Sounds/${_cue}.wav")
  set(_partial "${OUT}/Sounds/${_cue}.wav.part")
  execute_process(
    COMMAND "${QUOR_ESPEAK}" -v en-us -p ${_pitch} -s ${_speed} -a 100 -g 2 -z -w "${_partial}" "${_words}"
    RESULT_VARIABLE _status OUTPUT_QUIET ERROR_VARIABLE _error)
  if(_status EQUAL 0 AND EXISTS "${_partial}")
    execute_process(COMMAND "${MAKEDATA}" --mix-format "${_partial}"
      RESULT_VARIABLE _status OUTPUT_QUIET ERROR_VARIABLE _error)
  endif()
  if(_status EQUAL 0 AND EXISTS "${_partial}")
    file(RENAME "${_partial}" "${_target}")
  else()
    file(REMOVE "${_partial}")
    message(WARNING "${_cue} couldn't be spoken or converted (${_error}): its synthesised clip stays")
  endif()
endforeach()
