# The sources of minasera::graph_dots, the graph's arithmetic without Qt,
# named once for the main build and for the page's (web/CMakeLists.txt).
set(MINASERA_GRAPH_DOTS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/today_cells.cpp ${CMAKE_CURRENT_LIST_DIR}/today_marker.cpp)
