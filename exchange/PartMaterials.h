#pragma once
// The material a model writer gives one material part of an object: the first of the part's material stack.

class Object;
class SceneMaterial;

SceneMaterial* firstPartMaterial(Object* object, int part);
