# The sources of minasera::places, named once for the main build and for the
# page's (web/CMakeLists.txt), which compiles them with emscripten.
set(MINASERA_PLACES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/place.cpp
    ${CMAKE_CURRENT_LIST_DIR}/place_refusal.cpp ${CMAKE_CURRENT_LIST_DIR}/shown.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typed_place.cpp)
