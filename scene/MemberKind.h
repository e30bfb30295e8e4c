#pragma once

// The kind code of a scene member selects the scene's list for it; codes 13 and 14 are unused.
enum MemberKind : int {
    kMemberNode = 0, // plain DAGNode, the camera base
    kMemberObject = 1,
    kMemberObjectStyle = 2,
    kMemberLight = 3,
    kMemberCamera = 4,
    kMemberGroup = 5,
    kMemberImageMap = 6,
    kMemberImageFile = 7,
    kMemberMaterial = 8,
    kMemberProfile = 9,
    kMemberRoot = 10,
    kMemberAnimGlobals = 11,
    kMemberTrack = 12,
    kMemberTextBlock = 15,
};
