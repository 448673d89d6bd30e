/*
 * Tests window creation and destruction in the emulated user32. It covers the messages and create
 * parameter seen during CreateWindowExW, and the ways creation is refused or fails. It also covers
 * the order of WM_DESTROY and WM_NCDESTROY across parent, child and owned windows, and handle
 * validity afterwards. Further checks cover per-thread destruction rights, desktop reset and class
 * unregistration. The lambda given to the fixture's Script handles the test windows' messages,
 * Popup and Child make windows, and host::MessagesOf and MessageLog read per-window logs that
 * outlive the window.
 */
#include <gtest/gtest.h>

#include <thread>

#include "WindowFixture.h"

namespace {

using testwindows::WindowTest;
using UintList = std::vector<UINT>;

struct WindowLifecycleTest : WindowTest {};

TEST_F(WindowLifecycleTest, CreationSendsNcCreateAndCreateWithTheParameterBeforeReturning) {
  int object = 0;
  LPVOID seenByNcCreate = nullptr;
  LPVOID seenByCreate = nullptr;
  // Storing the parameter in GWLP_USERDATA at WM_CREATE and reading it after return shows the
  // handler ran before CreateWindowExW returned.
  Script([&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCCREATE) seenByNcCreate = reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams;
    if (m == WM_CREATE) {
      seenByCreate = reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams;
      SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(seenByCreate));
    }
    return DefWindowProcW(w, m, wp, lp);
  });
  HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                                testwindows::kClassName, u"Title", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, testwindows::kInstance, &object);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(seenByNcCreate, &object);
  EXPECT_EQ(seenByCreate, &object);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&object));
  // Even a zero-size window gets WM_SIZE and WM_MOVE after the two create messages.
  EXPECT_EQ(host::MessagesOf(window), (UintList{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // DefWindowProcW took the title at WM_NCCREATE; the window starts hidden.
  WCHAR title[16];
  // 5 is the length of "Title" without its terminator.
  EXPECT_EQ(GetWindowTextW(window, title, 16), 5);
  EXPECT_EQ(std::u16string(title), u"Title");
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WindowLifecycleTest, RefusedOrFailedCreationGivesNoWindow) {
  struct Refusal {
    UINT message;
    LRESULT answer;
  };
  // Returning FALSE from WM_NCCREATE or -1 from WM_CREATE refuses creation; made keeps the handle
  // the handler saw so its fate can be checked.
  for (Refusal refusal : {Refusal{WM_NCCREATE, FALSE}, Refusal{WM_CREATE, -1}}) {
    HWND made = nullptr;
    Script([&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      made = w;
      return m == refusal.message ? refusal.answer : DefWindowProcW(w, m, wp, lp);
    });
    EXPECT_EQ(Popup({0, 0, 10, 10}), nullptr) << refusal.message;
    EXPECT_FALSE(IsWindow(made));
    // The handle is dead, but its log still ends in WM_NCDESTROY.
    EXPECT_EQ(host::MessagesOf(made).back(), static_cast<UINT>(WM_NCDESTROY));
  }
  // A window that destroys itself while it is being made.
  Script([&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CREATE) DestroyWindow(w);
    return DefWindowProcW(w, m, wp, lp);
  });
  EXPECT_EQ(Popup({0, 0, 10, 10}), nullptr);
  // Clears the handler so the creations below use no script.
  Script(nullptr);

  // The forced failure surfaces as ERROR_NOT_ENOUGH_MEMORY from Popup.
  host::FailCall("CreateWindowExW");
  EXPECT_EQ(Popup({0, 0, 10, 10}), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(CreateWindowExW(0, u"No.Such.Class", nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            testwindows::kInstance, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  // WS_CHILD with no parent is refused with ERROR_TLW_WITH_WSCHILD.
  EXPECT_EQ(CreateWindowExW(0, testwindows::kClassName, nullptr, WS_CHILD, 0, 0, 1, 1, nullptr,
                            nullptr, testwindows::kInstance, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
  EXPECT_TRUE(host::Windows().empty());
}

TEST_F(WindowLifecycleTest, DestructionOrderAndTheHandleAfterwards) {
  HWND parent = Popup({0, 0, 100, 100});
  HWND child = Child(parent, 1, {0, 0, 10, 10});
  HWND owned = Popup({0, 0, 10, 10}, 0, child);  // owned by child's top-level window
  std::vector<std::pair<HWND, UINT>> order;
  Script([&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROY || m == WM_NCDESTROY) order.emplace_back(w, m);
    return DefWindowProcW(w, m, wp, lp);
  });
  ASSERT_TRUE(DestroyWindow(parent));
  // Owned windows go first, then the parent's WM_DESTROY, then its child completely, and the
  // parent's WM_NCDESTROY comes last.
  std::vector<std::pair<HWND, UINT>> expected{{owned, WM_DESTROY},  {owned, WM_NCDESTROY},
                                              {parent, WM_DESTROY}, {child, WM_DESTROY},
                                              {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND gone : {parent, child, owned}) EXPECT_FALSE(IsWindow(gone));
  // Cleared first so a stale error can't satisfy the check below.
  SetLastError(0);
  EXPECT_EQ(SendMessageW(parent, WM_USER, 0, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(DestroyWindow(parent));
  // The log outlives the window.
  EXPECT_EQ(host::MessagesOf(parent).back(), static_cast<UINT>(WM_NCDESTROY));
}

// A host that resets between sessions (the fuzz targets, thousands of times)
// would otherwise keep the log of every window it ever destroyed.
TEST_F(WindowLifecycleTest, TheResetForgetsTheLogsOfLiveAndDestroyedWindows) {
  HWND live = Popup({0, 0, 10, 10});
  HWND destroyed = Popup({0, 0, 10, 10});
  ASSERT_TRUE(DestroyWindow(destroyed));
  ASSERT_FALSE(host::MessageLog(live).empty());
  ASSERT_FALSE(host::MessageLog(destroyed).empty());
  // Destroys the live window and clears the logs of both windows.
  host::ResetDesktop();
  EXPECT_TRUE(host::MessageLog(live).empty());
  EXPECT_TRUE(host::MessageLog(destroyed).empty());
  EXPECT_TRUE(host::InvalidationLog(destroyed).empty());
  EXPECT_FALSE(IsWindow(live));
}

TEST_F(WindowLifecycleTest, AWindowMayDestroyItselfFromItsOwnHandler) {
  HWND window = Popup({0, 0, 10, 10});
  ShowWindow(window, SW_SHOWNA);
  bool stillValidInside = false;
  bool validAfterDestroy = true;
  Script([&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER) {
      stillValidInside = IsWindow(w);
      DestroyWindow(w);
      validAfterDestroy = IsWindow(w);
      return 7;
    }
    return DefWindowProcW(w, m, wp, lp);
  });
  // The handler's 7 still reaches the caller after the window has destroyed itself.
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 7);
  EXPECT_TRUE(stillValidInside);
  EXPECT_FALSE(validAfterDestroy);
  // A visible window is hidden on its way out.
  UintList tail = Only(window, {WM_WINDOWPOSCHANGED, WM_DESTROY, WM_NCDESTROY});
  EXPECT_EQ(tail, (UintList{WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGED, WM_DESTROY, WM_NCDESTROY}));
  // Three entries from the end of the full log, just before WM_DESTROY and WM_NCDESTROY, is the
  // hiding WM_WINDOWPOSCHANGED; the other one came from SW_SHOWNA.
  EXPECT_TRUE(host::MessageLog(window)[host::MessageLog(window).size() - 3].windowPos.flags &
              SWP_HIDEWINDOW);
}

TEST_F(WindowLifecycleTest, OnlyTheCreatingThreadDestroysAndItsWindowsGoWithIt) {
  HWND window = Popup({0, 0, 10, 10});
  HWND madeByOther = nullptr;
  std::thread other([&] {
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Created by the other thread, so it is destroyed when that thread ends, which is checked
    // after join.
    madeByOther = Popup({0, 0, 5, 5});
    EXPECT_TRUE(IsWindow(madeByOther));
  });
  other.join();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindow(madeByOther));
}

TEST_F(WindowLifecycleTest, AClassWithWindowsCannotBeUnregistered) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = testwindows::kInstance;
  wc.lpszClassName = u"Test.InUse";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND window = CreateWindowExW(0, u"Test.InUse", nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                testwindows::kInstance, nullptr);
  ASSERT_NE(window, nullptr);
  // Refused with ERROR_CLASS_HAS_WINDOWS while the window lives; after DestroyWindow the same call
  // succeeds.
  EXPECT_FALSE(UnregisterClassW(u"Test.InUse", testwindows::kInstance));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassW(u"Test.InUse", testwindows::kInstance));
}

}  // namespace
