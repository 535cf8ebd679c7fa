# The workout repository, and beneath it the second HTTP client (shared with the health score) and the id
# reader of the workout records.
target_sources(plyx_components PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/workout_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/workout_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/../../../services/second_client.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../../services/second_client.h
    ${CMAKE_CURRENT_LIST_DIR}/../../../utils/json_string_to_int.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../../utils/json_string_to_int.h)
