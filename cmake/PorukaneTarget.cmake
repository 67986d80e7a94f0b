# The warnings every target of the project is built with; a warning fails the build where
# PORUKANE_WERROR is on (the test suite's builds), not in a player's own build.
function(porukane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PORUKANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One place that gives every target of the project its warnings and, in a sanitizer
# build, the address and undefined-behaviour sanitizers.
function(porukane_target target)
  porukane_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(PORUKANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A static library of every .cpp in the current folder.
function(porukane_folder_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  porukane_target(${target})
endfunction()
