#pragma once

#include <cstdint>
#include <memory>

#include "platform/win/WinTypes.h"
#include "toolkit/ovParam.h"

class ovColor;
class ovPicture;
class ovWindow;

// A parameter drawn by the effect itself in an area of the host's effect controls.
class ovCustomUIParam : public ovParam {
public:
    using ovParam::ovParam;

    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void setHostValue(std::uint32_t value) { hostValue_ = value; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t hostValue() const { return hostValue_; }
    virtual ovPicture* picture() { return nullptr; }
    virtual ovWindow* window() const { return nullptr; }
    // Counts the windows the parameter has had: a window made anew may lie where the last one lay, and what was
    // kept of the old one must not be taken for it.
    virtual std::uint32_t windowGeneration() const { return 0; }

protected:
    // A custom area without data, drawn by the effect; hidden from the controls it gets no area at all.
    void describe(hostsdk::HostParamDef& def) const override;

private:
    int width_ = 0;
    int height_ = 0;
    std::uint32_t hostValue_ = 0;
};

// A button with a text and a picture in the custom area; the picture is made once, when first asked for.
class ovPictureButtonParam : public ovCustomUIParam {
public:
    ovPictureButtonParam(const AString& name, int index, int stableId, ovParamBuild build = ovParamBuild::application);
    ~ovPictureButtonParam() override;

    void setText(const AString& text) { text_ = text; }
    void setText(const char* text) { text_ = AString::fromCString(text); }
    void setPictureId(int resourceId) { pictureId_ = resourceId; }
    const AString& text() const { return text_; }
    int pictureId() const { return pictureId_; }
    ovPicture* picture() override;

private:
    AString text_;
    int pictureId_ = 0;
    std::unique_ptr<ovPicture> picture_;
};

// A toolkit window drawn in the custom area, made by a factory.
class ovWindowParam : public ovCustomUIParam {
public:
    using Factory = ovWindow* (*)(int, int, int);
    using ovCustomUIParam::ovCustomUIParam;

    void setFactory(Factory factory) { factory_ = factory; }
    void setWindow(ovWindow* window) {
        window_ = window;
        ++windowGeneration_;
    }
    ovWindow* window() const override { return window_; }
    std::uint32_t windowGeneration() const override { return windowGeneration_; }
    void setFactoryArguments(int a, int b, int c) {
        arguments_[0] = a;
        arguments_[1] = b;
        arguments_[2] = c;
    }
    // Calls the factory and keeps the window it returns; without a factory nothing happens.
    void createWindow();
    // Gives the window the host's surface (none when the host lends no native window), its origin there in
    // host pixels and the host panel's colour behind it; nothing is repainted.
    void attachToHost(HWND hostSurface, int x, int y, const ovColor& background);

    // The last single click delivered to the window through the host: its tick count and panel position, for
    // telling a double click from two single ones.
    struct ClickMemory {
        std::uint32_t time = 0;
        int x = 0;
        int y = 0;
    };
    ClickMemory& lastClick() { return lastClick_; }

private:
    Factory factory_ = nullptr;
    ovWindow* window_ = nullptr;
    std::uint32_t windowGeneration_ = 0;
    int arguments_[3] = {0, 0, 0};
    ClickMemory lastClick_;
};
