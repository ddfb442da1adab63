# How our own targets are compiled and linked.

set(QEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/QELSupport)

function(qel_set_language target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  # Reflection needs offsetof on classes with virtual functions, which g++ and clang both give.
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow $<$<COMPILE_LANGUAGE:CXX>:-Wno-invalid-offsetof>)
endfunction()

# Calls that stay inside a shared library are direct, and those that leave it take no detour.
function(qel_bind_calls target)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition -fno-plt)
  target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
  set_target_properties(${target} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Code that ends up in one of our shared libraries.
function(qel_set_library_code target)
  qel_set_language(${target})
  qel_bind_calls(${target})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    POSITION_INDEPENDENT_CODE ON)
endfunction()

# qel_add_shared_library(<name> <source>...): an installed library, also known as QELSupport::<name>.
function(qel_add_shared_library name)
  add_library(${name} SHARED ${ARGN})
  add_library(QELSupport::${name} ALIAS ${name})
  qel_set_library_code(${name})
  set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
  target_link_options(${name} PRIVATE LINKER:--version-script=${exports})
  set_target_properties(${name} PROPERTIES
    LINK_DEPENDS ${exports}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH $ORIGIN)
endfunction()
