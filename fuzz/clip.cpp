// A clip file.
#include "fuzz/FuzzSupport.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipReader.h"
#include "platform/core/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    compline::fuzz::SetUpOnce();
    compline::ContentDocument document{"content/clips/fuzz.json", {}};
    std::string error;
    // Bytes that are not valid JSON end the run here, so ReadClip is only given documents that
    // parsed; what it reports in error is dropped.
    if (!compline::DataFile::ParseJson(compline::fuzz::Text(data, size), document.json, error)) return 0;
    compline::AnimationClip clip;
    compline::ReadClip(document, clip, error);
    return 0;
}
