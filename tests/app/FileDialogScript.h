// Answers the file dialogs and alerts that come up in a test as a user would: each file dialog takes the next
// queued answer (a path typed and Enter, or Escape), every alert and message box is read and closed with Enter.
#pragma once

#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class FileDialogScript {
public:
    struct Answer {
        // Empty: Escape.
        std::string path;
        // Runs on the dialog before it is answered (to read or tick its options).
        std::function<void(HWND)> inspect;
    };

    FileDialogScript() {
        kinemora::win::setDialogResponder([this](HWND dialog) { respond(dialog); });
    }
    ~FileDialogScript() { kinemora::win::setDialogResponder(nullptr); }
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    void choose(std::string path, std::function<void(HWND)> inspect = {}) {
        answers_.push_back({std::move(path), std::move(inspect)});
    }
    void cancel(std::function<void(HWND)> inspect = {}) { answers_.push_back({"", std::move(inspect)}); }

    int fileDialogs() const { return fileDialogs_; }
    const std::vector<std::string>& alerts() const { return alerts_; }
    const std::vector<std::string>& titles() const { return titles_; }

    static std::string text(HWND dialog, int id) {
        char buffer[2048] = {};
        GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
        return buffer;
    }

private:
    static constexpr int kAlertText = 11;
    static constexpr int kMessageBoxText = -1;

    void respond(HWND dialog) {
        if (GetDlgItem(dialog, kFileDialogNameField) == nullptr) {
            alerts_.push_back(text(dialog, GetDlgItem(dialog, kAlertText) != nullptr ? kAlertText : kMessageBoxText));
            kinemora::win::injectKeyStroke(VK_RETURN);
            return;
        }
        ++fileDialogs_;
        char title[512] = {};
        GetWindowTextA(dialog, title, sizeof title);
        titles_.push_back(title);
        Answer answer;
        if (!answers_.empty()) {
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        if (answer.inspect) answer.inspect(dialog);
        if (answer.path.empty()) {
            kinemora::win::injectKeyStroke(VK_ESCAPE);
            return;
        }
        SetDlgItemTextA(dialog, kFileDialogNameField, answer.path.c_str());
        kinemora::win::injectKeyStroke(VK_RETURN);
    }

    std::deque<Answer> answers_;
    std::vector<std::string> alerts_;
    std::vector<std::string> titles_;
    int fileDialogs_ = 0;
};
