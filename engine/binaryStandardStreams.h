#pragma once

// Makes standard input and output carry bytes unchanged: Windows otherwise turns "\n" into
// "\r\n" on the way out and stops reading at a Ctrl+Z byte.
void binaryStandardStreams();
