#pragma once

#include "foundation/FilePath.h"

#include <array>
#include <string>
#include <vector>

// The output settings a project file carries for the renderer: what and how to render, the overlay guides, the
// shadows and the background. The renderer takes them from the document when it renders.
struct RenderSettingsRecord {
    static constexpr int kOverlayCount = 7;

    int glRenderMode = 2;
    double width = 640.0;
    double height = 480.0;
    int resolution = 0;
    int renderMethod = 1;
    int renderWhat = 1;
    int renderFields = 4;
    int pixelAspectPreset = 1;
    double dpi = 72.0;
    int antiAliasLevel = 6;
    // Alpha checkers, action safe, title safe, lower third, upper third, 12-field grid, 4:3 inside 16:9.
    std::array<bool, kOverlayCount> overlays{};
    bool noAlphaMask = false;
    bool renderShadows = true;
    bool shadowsHaveTransparency = false;
    bool rayTraceShadows = false;
    int numShadowRays = 1;
    int ambientOcclusion = 0;
    int numAmbientRays = 16;
    double ambientDistance = 100.0;
    double ambientDarkness = 1.0;
    int displayPathType = 0;
    std::array<double, 3> background{58880.0 / 65535.0, 58880.0 / 65535.0, 58880.0 / 65535.0};
    bool backgroundMediaOn = false;
    double backgroundMediaOpacity = 1.0;
    // Whether the scene's "defaultBGImageMap" is linked as the render background.
    bool backgroundMapLinked = false;
    int motionBlurPasses = 1;
    // The shutter as a fraction of a frame (the angle / 360).
    double motionBlurShutterFraction = 0.5;
    int shadowMapSize = 512;
    bool groundPlaneOn = true;
    double groundPlaneValue = 0.0;
    bool highQualityTextures = false;
};

// The date of the last update check; all -1 when the user asked not to be offered updates again.
struct UpdateCheckDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The preferences the project and Prefs files carry, with their defaults. The program keeps one of these: the
// scene manager reads the Prefs file into it, the preferences dialog edits it, and every part of the program that
// follows a preference reads it.
struct DocumentPreferences {
    static constexpr int kMaxRecentProjects = 10;

    double hardShadingAngle = 40.0;
    int defaultGroup = 1;
    int shadowQuality = 512;
    std::array<double, 3> duplicationOffset{50.0, -50.0, 0.0};
    bool groundPlaneOn = true;
    int groundPlaneValue = 0;
    int shaderTextureWidth = 256;
    int shaderTextureHeight = 256;
    int numberUndos = 50;
    bool advancedGLLighting = false;
    bool highQualityGLTextures = true;
    bool hideGLRenderWindows = true;
    bool showTexturesECW = false;
    bool showTexturesComp = false;
    bool showTexturesSetup = false;
    bool saveMode = false;
    bool retainTexturesBetweenRenders = true;
    bool realtimeSliders = true;
    bool alertUsersOfOffscreenWindows = true;
    bool alertAboutTweaks = true;
    bool mentionWebUpdates = true;
    bool showToolTips = true;
    bool showNativeFonts = true;
    int maxBounces = 4;
    int maxShadowBounces = 4;
    std::vector<FilePath> recentProjects;
    // When the update service was last asked (Prefs file only).
    UpdateCheckDate lastUpdateCheck;
    // The update service's address (https); empty for no update checks.
    std::string updateCheckUrl;
    // The online documentation that the help window's Online Docs button opens.
    std::string onlineDocsUrl = "https://kinemora.org/docs/";
};
