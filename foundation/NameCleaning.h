#pragma once

// Small edits of names and texts.

// Makes a member name usable as a file name, in place: '"', '*', '/', ':', '<', '>', '?', '\', '|', bytes below
// 32 and from 128 on, and a leading '.', become '_'; the reserved names "defaultMtl", "defaultObjXStyle" and
// "defaultProfileI" become "Pick_A_Different_Name" (the buffer holds at least 22 bytes). Answers 0.
int sanitizeObjectName(char* name);
// True for the bytes 7, 10 and 13.
bool isLineBreakChar(int byte);
void replaceSpacesWithUnderscores(char* text);
