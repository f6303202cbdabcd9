# cmake --install: the programs in bin/, our libraries in lib/orvane/, the native programs a
# package is made from (Release) beside them, the editor's data in share/orvane/ (the editor finds
# each: platform/Prefix.h, editorFolderIn), and the desktop entry, its icons and the project
# file type. Every path is relative to the prefix, so the tree runs wherever it is copied.
set(ORVANE_INSTALLED_PROGRAMS
    ov ovsetup ovsfx selector launcher launcherbox chooserpad verstamp probeapp korbcall batchrun signtool pvk2pfx)
set(ORVANE_INSTALLED_LIBRARIES orvane_platform korb2000 korb2000x zipbridge ferrylink glowkey huefade2)
set_target_properties(${ORVANE_INSTALLED_PROGRAMS} PROPERTIES INSTALL_RPATH "\$ORIGIN/../lib/orvane")
set_target_properties(${ORVANE_INSTALLED_LIBRARIES} PROPERTIES INSTALL_RPATH "\$ORIGIN")
# The installed programs and libraries are stripped, as with --strip (a tenth of the size); the
# build tree keeps them whole for the debugger.
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
install(TARGETS ${ORVANE_INSTALLED_PROGRAMS} RUNTIME DESTINATION bin)
install(TARGETS ${ORVANE_INSTALLED_LIBRARIES} LIBRARY DESTINATION lib/orvane)

set(ORVANE_BIN ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
install(DIRECTORY ${ORVANE_BIN}/Release DESTINATION lib/orvane USE_SOURCE_PERMISSIONS)
install(DIRECTORY ${ORVANE_BIN}/VThemes ${ORVANE_BIN}/Examples ${ORVANE_BIN}/Res ${ORVANE_BIN}/Language
    ${ORVANE_BIN}/HtmlScriptEd DESTINATION share/orvane)

install(FILES ${PROJECT_SOURCE_DIR}/editor/app/desktop/orvane.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/editor/app/desktop/orvane.xml DESTINATION share/mime/packages)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)
