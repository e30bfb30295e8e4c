#pragma once

// Registers every member class of the model with the scene (MemberRegistry): the classes the scene reader
// creates by class name, copies with a whole scene and makes for cluster types, the timing block and undo
// history every scene holds, and the warp deformer. A program calls it once before it makes its first scene;
// later calls do nothing.
void registerMemberKinds();
