# Third-party dependencies, all from Debian packages (scripts/install-deps).
#
# CMake 3.25 has no wxWidgets::wxWidgets target, so the variables of
# FindwxWidgets are wrapped in an INTERFACE target of our own; the headers are
# marked SYSTEM so that -Wall -Wextra report only our code.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS propgrid xml core base)
add_library(pilvo_wx INTERFACE)
target_include_directories(pilvo_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(pilvo_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(pilvo_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(pilvo_wx INTERFACE ${wxWidgets_LIBRARIES})

# expat checks configuration files before the toolkit's XML classes see them.
find_package(EXPAT REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
# The filter entry controls colour their inline suggestion with Pango
# attributes on the GTK entry, which the toolkit does not offer.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

if(PILVO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
