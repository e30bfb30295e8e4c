#pragma once

class CommandIO;
class SceneX;

// Reads a scene's text into a scene and relinks its members. The text is outside input: a failure leaves the
// reader's message in the last-error text and the caller must drop the half-read scene.
class SceneTextReader {
public:
    // 0 when the scene's body was read to its end, -1 on any error (including input that ends inside a member
    // block). The stream's root should be the scene.
    static int read(SceneX* scene, CommandIO* io);
    // What follows reading a scene's body another way: pending parents linked, cluster loops refused, members
    // relinked. 0, or -1 with the reader's message.
    static int finish(SceneX* scene);

    // Reads a scene file into a new scene: the scene, or null with the reader's message copied into `message`.
    // A scene read despite unreadable values comes with the reader's warning about them in `message`.
    static SceneX* readFile(const char* path, char* message, int messageSize);
};
