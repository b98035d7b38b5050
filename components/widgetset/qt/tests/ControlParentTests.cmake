# The Qt widget set's choice of parents for controls, on Qt's offscreen
# platform.
add_executable(qt_control_parent_tests ${CMAKE_CURRENT_LIST_DIR}/ControlParentTest.cpp)
target_link_libraries(qt_control_parent_tests PRIVATE widgetset_qt GTest::gtest_main)
triangle_add_gtests(qt_control_parent_tests)
