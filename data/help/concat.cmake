# cmake -DOUT=file -DPARTS="a;b;c" -P concat.cmake: writes the parts one after another into OUT.
file(WRITE ${OUT} "")
foreach(part ${PARTS})
  file(READ ${part} text)
  file(APPEND ${OUT} "${text}")
endforeach()
