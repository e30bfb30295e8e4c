#pragma once

// What a scene holds of its undo history: the history is the document's, made on the first request through
// the maker the document registers (see MemberRegistry) and deleted with the scene.
class SceneUndo {
public:
    virtual ~SceneUndo() = default;
};
