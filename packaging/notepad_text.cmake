# Writes a Markdown or plain text file the way Notepad reads it right on
# every Windows version: UTF-8 with a byte-order mark, CR LF line ends.
# A picture becomes a line naming its file in the screenshots folder that
# the zip carries beside the text.
#
#   cmake -DSOURCE=in.md -DTARGET=out.txt -DPICTURE=word -P notepad_text.cmake

file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REGEX REPLACE "!\\[([^]]*)\\]\\(([^)]*/)?([^)/]*)\\)" "[${PICTURE}: \\1 (screenshots\\\\\\3)]"
       text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${TARGET}" "${byte_order_mark}${text}")
