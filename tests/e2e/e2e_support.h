#pragma once

// Shared pieces of the end-to-end flows: the configuration a flow starts the host with, the album of
// screenshots a flow saves page by page, and readers of what the fixture backend received.

#include "host_session.h"

#include <QString>
#include <QStringList>

#include <string>

#include <gtest/gtest.h>

namespace plyx::testing {

class FixtureBackend;

inline constexpr auto kE2eKey = "e2e-key";
inline constexpr auto kE2eUser = "e2e user";

// Places in the 390 x 844 window that every flow uses: its vertical centre line, and the back button at the
// top left of the list pages (assessments, prescriptions, the session builder, "Your Sessions", the health
// score).
inline constexpr int kCentreX = 195;
inline constexpr int kPageBackX = 41;
inline constexpr int kPageBackY = 73;

// A configuration message for the backend, with the user above, `startingPage` and `extra` keys appended
// (written as `,"key":value`).
[[nodiscard]] QString e2eConfiguration(const FixtureBackend& backend, const QString& startingPage,
                                       const QString& extra = {});

// The screenshots of one flow, saved as `<nn>_<name>.png` in `e2e_screenshots/<flow>/` of the build tree,
// numbered in the order they are taken. The folder is emptied when the album is made, so it always holds
// the last run of its flow alone.
class Album {
public:
    Album(HostSession& host, const QString& flow);

    // Saves the window under the name of the page on top (or `name`, for a dialog or a state of a page),
    // once the window has come to rest: its page slid in, its pictures faded in, a playing video aside. Fails
    // when it never does, or when the file could not be saved or shows one colour only (a window that had
    // not drawn).
    ::testing::AssertionResult take(const QString& name = {});

    [[nodiscard]] QString folder() const { return m_folder; }
    // The file of the last screenshot taken; empty before the first.
    [[nodiscard]] QString lastFile() const { return m_lastFile; }

private:
    HostSession& m_host;
    QString m_folder;
    int m_taken = 0;
    QString m_lastFile;
};

// The bodies of the POST requests the backend received on `path`, in order.
[[nodiscard]] QStringList postedBodies(FixtureBackend& backend, const std::string& path);

// The one usage report the host printed on leaving, or a failure when it printed none or several.
::testing::AssertionResult oneUsageReport(const HostSession& host, QString* report);

// The usage report the host prints for these counters (exercises viewed are never counted).
[[nodiscard]] std::string usageReport(int assessmentsStarted, int assessmentsSubmitted, int workoutsStarted,
                                      int workoutsCompleted);

// Taps the close or back control at (x, y) until the host has exited (a tap that lands while a page is still
// coming in is taken by no one); true once it exited with code 0.
bool leaveThrough(HostSession& host, int x, int y);

// For a host started with --ignore-close, which stays open when the module asks to close: taps the close or
// back control at (x, y) until the module asks, then taps it once more and presses Escape, as a user does
// while the module closes. Succeeds when, once the window stands still again, the module has asked to close
// exactly once.
::testing::AssertionResult leavesOnce(HostSession& host, int x, int y);

} // namespace plyx::testing
