// SPDX-License-Identifier: MIT
// A terminal nobody sees, for programs that run the tool's layers without its screens: the
// console draws into its cells as ever, and the program looks at them when it wants to (a hook
// runs at every present); no bell; the only keys are those a key source hands out (an F8 when
// the user asked the program to stop).
#pragma once

#include <functional>
#include <optional>

#include "platform/terminal_backend.h"

namespace e7700 {

class HeadlessTerminal final : public TerminalBackend {
  public:
    using PresentHook = std::function<void(const CellGrid& cells)>;
    // Polled whenever the console looks for a key: the key to deliver next, if any. The key is
    // taken when it is handed out.
    using KeySource = std::function<std::optional<KeyCode>()>;

    explicit HeadlessTerminal(Clock& clock, PresentHook on_present = {}, KeySource keys = {});

    void present(const CellGrid& cells, const CursorState& cursor) override;
    void beep() override {}
    // Without a deadline nobody could ever press a key: the wait looks at the key source a few
    // times a second instead of sleeping for ever.
    std::optional<KeyCode> next_key(std::optional<Nanos> deadline) override;
    bool key_waiting() override;
    std::optional<Nanos> waiting_key_arrival() override;
    void set_monochrome(bool) override {}
    void shutdown() override {}

  private:
    // Moves a key from the source into `waiting_` when there is one.
    bool fetch();

    Clock& clock_;
    PresentHook on_present_;
    KeySource keys_;
    std::optional<KeyCode> waiting_;
    Nanos arrival_{0};
};

}  // namespace e7700
