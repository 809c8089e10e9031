#pragma once

namespace compline {

class ComponentRegistry;

// Makes the Animation component nameable in scene files:
//   {"type": "Animation", "fields": {
//       "clips": ["clips/door_open.json", {"name": "shut", "file": "clips/door_close.json"}],
//       "clip": "door_open", "playAutomatically": false}}
// A clip given as a path plays under the name of its file. The clip files are read while the scene
// loads (AnimationClipCache), so a missing or malformed clip is a load error of the scene.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace compline
