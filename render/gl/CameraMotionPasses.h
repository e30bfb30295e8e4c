// A blurred frame's passes with a camera that brings its own places over the shutter (Camera::motionTransforms):
// both roads put the camera there after each pass has moved the scene's time.
#pragma once

class DAGNode;

// Places the camera at its motion transform for the pass. A node that is no camera, a camera without motion
// transforms, a pass beyond them or a camera not placed by its transform is left where the scene's time put it.
void placeCameraForMotionPass(DAGNode* camera, int pass);
