# The module is one shared library, built from one static library per folder. A folder's library links only to the
# folders below it; plugin/, the boundary with the host, is the top and takes them all.
#
# kovra_module_layer(FOLDER SOURCES file... LINKS library...) makes kovra_FOLDER. Its objects are also linked on
# their own into a shared library that may leave no symbol undefined: a call into a folder it does not link (one
# above it) fails the build, instead of linking because the module happens to hold both.
function(kovra_module_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;LINKS")
  set(library kovra_${folder})
  add_library(${library} STATIC ${layer_SOURCES})
  target_link_libraries(${library} PUBLIC ${layer_LINKS})

  add_library(${library}_layering SHARED $<TARGET_OBJECTS:${library}>)
  target_link_libraries(${library}_layering PRIVATE ${layer_LINKS})
  target_link_options(${library}_layering PRIVATE -Wl,--no-undefined)

  foreach(target ${library} ${library}_layering)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KOVRA_MODULE_LAYERS ${library})
endfunction()
