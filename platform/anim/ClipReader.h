#pragma once

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/content/ContentFiles.h"

namespace compline {

// Clip files, content/clips/<name>.json:
//   {
//     "length": 1.2,            seconds; the last key or event when left out
//     "wrapMode": "Loop",       Once (when left out), Loop or ClampForever
//     "curves": {               per path below the animated object, "" for the object itself
//       "Spine/Neck/Head": {
//         "position": [{"time": 0, "value": [0, 1.6, 0]}, {"time": 0.6, "value": [0, 1.7, 0]}],
//         "rotation": [{"time": 0, "value": [0, -20, 0]}, {"time": 0.6, "value": [10, 20, 0]}],
//         "scale": [{"time": 0, "value": [1, 1, 1]}]
//       }
//     },
//     "events": [{"time": 0.5, "function": "Step", "argument": 1}]
//   }
// Position and scale are local values; rotation is local Euler degrees per key (so a door can
// swing through 170 degrees in one segment), each axis interpolated on its own. Keys are in
// strictly increasing time and meet in straight lines; a key may give "inTangent" and
// "outTangent" ([x, y, z], value per second) for curved segments. An event's argument is
// optional: an integer, a number or a text. Every key is checked: unknown keys and malformed
// values are errors that name the file and the place. The clip is named after its file ("walk").
bool ReadClip(const ContentDocument& document, AnimationClip& out, std::string& error);

}  // namespace compline
