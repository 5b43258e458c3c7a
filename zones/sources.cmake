# The sources of minasera::zones, the clock layer without the tz database,
# named once for the main build and for the page's (web/CMakeLists.txt),
# which compiles them with emscripten.
set(MINASERA_ZONES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/clock.cpp ${CMAKE_CURRENT_LIST_DIR}/clock_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/csv_rows.cpp ${CMAKE_CURRENT_LIST_DIR}/instant.cpp ${CMAKE_CURRENT_LIST_DIR}/jst_to_utc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model_days.cpp ${CMAKE_CURRENT_LIST_DIR}/on_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/time_text.cpp)
