# The workout repository over the second HTTP client.
plyx_folder_sources(SOURCES workout_repository.cpp workout_repository.h)
