#pragma once

class AnimTrack;
class SceneMember;
class SceneX;

// What a track's row in the Object List shows: the track carries its base name plus "_AnimTrack", its node the
// base name, and an object track whose node is gone gets a null of that name. A name another member already
// holds is made unique rather than shared, and a track already named this way is left exactly as it is.
namespace track_row_names {

inline constexpr const char* kTrackSuffix = "_AnimTrack";

// The track's name without a trailing "_AnimTrack" (only when the name is longer than the suffix).
void baseName(const char* trackName, char* out, int size);

// Names the track and its node, making the node when an object track lacks one. The node the row shows, or null
// when the track gets no row (a camera or light track without its node).
SceneMember* nameTrackAndNode(SceneX* scene, AnimTrack* track);

} // namespace track_row_names
