#pragma once
// What the .gst reader and writer and the build operations must keep for any input at all.
// The fuzzers call these on every input; tests/robust replays the inputs the fuzzers once broke.
// Each returns an empty string when every property holds, else what went wrong.

#include <string>
#include <string_view>

// The operations of one build input that are applied at most, so that one input stays fast.
constexpr int kMaxAppliedOps = 2000;

// Splits every line of the bytes both ways the reader can; then opens the bytes as the editor's
// Open does (an emptied document, then the reader), writes the result back as .gst text and
// reads that text again. pfnOpened, when given, is called once the document is open and
// written back, before the checks that read it again.
std::string CheckGstRoundTrip(std::string_view bytes, void (*pfnOpened)() = nullptr);

// Parses the text as `kestrova-cli build` does; when it parses, applies up to kMaxAppliedOps of
// the operations to a new document (a `read` reads strReadFile instead of the name written) and
// checks that the result writes and reads back whole.
std::string CheckBuildOps(std::string_view text, const std::string& strReadFile);
