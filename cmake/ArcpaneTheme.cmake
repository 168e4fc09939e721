# arcpane_theme_folder(TARGET): the module's theme folder, mui/default/theme with the module's
# theme package (ARCPANE_THEME_PACKAGE), beside the programs of the current folder; made before
# TARGET is built.
function(arcpane_theme_folder target)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/mui/default/theme/arcpaneimp.thpk)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy ${ARCPANE_THEME_PACKAGE} ${copy}
    DEPENDS ${ARCPANE_THEME_PACKAGE} VERBATIM)
  add_custom_target(${target}_theme DEPENDS ${copy})
  add_dependencies(${target} ${target}_theme)
endfunction()
