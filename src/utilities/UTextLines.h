// Reading text lines from a stream: one ReadRaw of up to 255 bytes per line, the marker then
// set back to the line's end. A line ends at CR, LF, CR LF or LF CR.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LStream;
class LString;
class LStr255;

// True when a line was produced: it ended at a terminator, or it is the last line of the
// stream. A 255-byte stretch without terminator in the middle gives false with those bytes.
bool ReadTextLine(LStream& stream, LStr255& line);
// Counts lines, reports over-long ones with an alert (the 255 bytes are used), and skips
// comment lines ("//") and blank ones. False at the end of the stream.
bool ReadTextLineChecked(LStream& stream, LStr255& line, SInt32& counter);
// Finds the first line holding the tag and answers the text after it up to the next ">",
// taking one following line when the first has no ">"; blanks around the value are removed.
bool ReadTaggedValue(LStream& stream, const LString& tag, LStr255& value, SInt32& counter);
// Nothing but blanks, tabs, CRs and LFs.
bool IsBlankLine(const LString& text);
// Removes every blank, tab, CR and LF.
void StripWhitespace(LString& text);
