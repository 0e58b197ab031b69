#pragma once

// What closing learns while it gives the lists back, shared by the give-backs of every panel's list in
// turn (used by one closing workflow at a time, on the I/O thread; see PanelSet::close).
namespace renting {

struct ClosingTally {
    int unanswered = 0;        // give-backs sent that got no answer
    int unansweredInARow = 0;  // since the last answer
    int leftOpen = 0;          // numbers not tried at all: the journal gives them back at the next login

    // After two give-backs in a row without an answer the host is taken for dead: the rest are left
    // open rather than holding the exit for minutes.
    bool givingUp() const { return unansweredInARow >= 2; }
    void answered() { unansweredInARow = 0; }
    void noAnswer() {
        ++unanswered;
        ++unansweredInARow;
    }
};

}  // namespace renting
