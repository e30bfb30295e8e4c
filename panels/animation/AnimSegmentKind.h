#pragma once

class AnimTrackSegment;

// What the Animation Controls panel shows for a segment: which of the six kinds it is and whether its track must
// be converted before it can be edited.
enum class AnimSegmentKind { ObjectPose, CameraPose, WarpPose, ObjectTransition, CameraTransition, WarpTransition };

// A camera segment is one whose first element is a live camera; a warp pose carries a warp of its own and a warp
// transition lies on a track that carries one; everything else animates objects.
AnimSegmentKind animSegmentKind(AnimTrackSegment& segment);
bool isPoseKind(AnimSegmentKind kind);
// Segments read from files of the third animation format or before measure their elements differently; they are
// shown but not edited until their track is converted.
bool needsConversion(const AnimTrackSegment& segment);
