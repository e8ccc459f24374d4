# The face record (platform/FaceRecord.h): the program runs once on every device folder through
# the screens of host/record-faces.script with --record-faces, and the faces fontconfig chose for
# every font it used land in bin/lexivant.faces, which a start then reads instead of asking
# fontconfig. Written again when the program changes.
set(LEXIVANT_FACE_RECORD ${LEXIVANT_BIN_DIR}/lexivant.faces)
set(_record_runs)
foreach(language ${LEXIVANT_LANGUAGES})
  list(APPEND _record_runs COMMAND $<TARGET_FILE:lexivant> --headless
       --device ${LEXIVANT_DEVICE_ROOT}/${language} --record-faces ${LEXIVANT_FACE_RECORD}.new
       --script ${CMAKE_SOURCE_DIR}/host/record-faces.script)
endforeach()
add_custom_command(
  OUTPUT ${LEXIVANT_FACE_RECORD}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${LEXIVANT_FACE_RECORD}.new
  ${_record_runs}
  COMMAND ${CMAKE_COMMAND} -E rename ${LEXIVANT_FACE_RECORD}.new ${LEXIVANT_FACE_RECORD}
  DEPENDS lexivant device_data ${CMAKE_SOURCE_DIR}/host/record-faces.script
  COMMENT "Recording the faces of every screen's fonts"
  VERBATIM)
add_custom_target(face_record ALL DEPENDS ${LEXIVANT_FACE_RECORD})
