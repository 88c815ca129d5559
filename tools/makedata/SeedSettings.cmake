# Puts the shipped "Settings.xml" into the run folder when it has none. An existing one holds
# the player's profiles and high scores, which the game writes back there, so it is never
# replaced; delete it to start again from the seed.
if(NOT EXISTS "${TARGET}")
  get_filename_component(_dir "${TARGET}" DIRECTORY)
  file(COPY "${SEED}" DESTINATION "${_dir}")
endif()
