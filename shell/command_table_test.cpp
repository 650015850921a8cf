/*
 * Exercises the command table through its public methods: id order and reuse, range checks,
 * dispatch, shortcuts, freeing by owner and the full table. Each test gets a new table and an
 * empty call log from the fixture. The two kinds of handler leave different traces, a logged id or
 * a running count, so a test can tell which one ran and how often.
 */
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt {
namespace {

// Shared by all tests in the process, which is why SetUp empties it.
std::vector<WORD>& plainCalls() {
  static std::vector<WORD> calls;
  return calls;
}

// The fixed answer 7 shows that dispatch passes the handler's result through; the id is logged for
// other messages too.
WORD plainHandler(HWND, WORD id, UINT message, LPARAM) {
  plainCalls().push_back(id);
  return message == WM_COMMAND ? 7 : 0;
}

class Counter : public CommandTarget {
 public:
  // Answers the running count, so the result itself shows how many commands have arrived; other
  // messages leave the fields untouched.
  WORD count(HWND, WORD id, UINT message, LPARAM parameter) {
    if (message != WM_COMMAND) return 0;
    lastId = id;
    lastParameter = parameter;
    return ++calls;
  }
  WORD calls = 0;
  WORD lastId = 0;
  LPARAM lastParameter = 0;
};

// Stands in for owners and reservers: the table only compares the pointers.
WindowObject* owner(int n) {
  // owner(1) is 0x1000 and owner(2) is 0x2000: distinct, non-null and never to be dereferenced.
  return reinterpret_cast<WindowObject*>(static_cast<std::uintptr_t>(0x1000 * n));
}

// The destructor body deletes the table before the reserver member goes, so no entry outlives the
// object it points to.
class CommandTableTest : public ::testing::Test {
 protected:
  void SetUp() override { plainCalls().clear(); }
  CommandTable* table = new CommandTable;
  Counter reserver;
  ~CommandTableTest() override { delete table; }
};

TEST_F(CommandTableTest, IdsAreHandedOutInIndexOrderAndReusedWhenFreed) {
  EXPECT_EQ(table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver), 100);
  EXPECT_EQ(table->allocate(nullptr, nullptr, nullptr, nullptr, 0, &reserver), 101);
  EXPECT_EQ(table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver), 102);
  // A reserved entry is in use: its object is the reserver.
  EXPECT_EQ(table->entry(101)->object, &reserver);
  table->free(100);
  // The freed id 100 is the lowest free one again; 101 and 102 are still taken, so the next call
  // gets 103.
  EXPECT_EQ(table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver), 100);
  EXPECT_EQ(table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver), 103);
}

TEST_F(CommandTableTest, FreeingOutsideTheTableChangesNothing) {
  for (int i = 0; i < 3; ++i)
    table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver);
  // 99 and 400 are the ids just outside either end of the table, where an off-by-one in the range
  // check would show.
  table->free(99);
  table->free(400);
  table->free(0);
  for (WORD id = 100; id < 103; ++id) EXPECT_EQ(table->entry(id)->handler, plainHandler);
  EXPECT_EQ(table->entry(99), nullptr);
  EXPECT_EQ(table->entry(400), nullptr);
}

TEST_F(CommandTableTest, DispatchCallsPlainThenMemberHandlersAndAnswersTheirResult) {
  Counter counter;
  WORD plain = table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver);
  WORD member =
      table->allocate(nullptr, &counter, memberHandler(&Counter::count), nullptr, 0, &reserver);
  // This entry has an object, the reserver, but no member handler, so dispatch finds nothing to
  // call.
  WORD reserved = table->allocate(nullptr, nullptr, nullptr, nullptr, 0, &reserver);

  EXPECT_EQ(table->dispatch(nullptr, plain, WM_COMMAND, 0), 7);
  EXPECT_EQ(plainCalls(), std::vector<WORD>{plain});
  // The first command answers count 1, the second 2.
  EXPECT_EQ(table->dispatch(nullptr, member, WM_COMMAND, 0x00020000), 1);
  EXPECT_EQ(table->dispatch(nullptr, member, WM_COMMAND, 0), 2);
  EXPECT_EQ(counter.lastId, member);
  // Handlers ignore other messages.
  EXPECT_EQ(table->dispatch(nullptr, member, WM_INITDIALOG, 0), 0);
  // The WM_INITDIALOG call reached the handler but was not counted.
  EXPECT_EQ(counter.calls, 2);
  // Nothing to call: reserved, freed or outside the table.
  EXPECT_EQ(table->dispatch(nullptr, reserved, WM_COMMAND, 0), 0);
  table->free(plain);
  EXPECT_EQ(table->dispatch(nullptr, plain, WM_COMMAND, 0), 0);
  EXPECT_EQ(table->dispatch(nullptr, 99, WM_COMMAND, 0), 0);
  EXPECT_EQ(table->dispatch(nullptr, 400, WM_COMMAND, 0), 0);
  // Only the first dispatch of the plain handler was logged; the one after its entry was freed
  // added nothing.
  EXPECT_EQ(plainCalls().size(), 1u);
}

TEST_F(CommandTableTest, ShortcutsMatchLetterInAnyCaseAndOwnerLowestIdFirst) {
  WORD first = table->allocate(plainHandler, nullptr, nullptr, owner(1), 'O', &reserver);
  WORD otherOwner = table->allocate(plainHandler, nullptr, nullptr, owner(2), 'X', &reserver);
  // Same letter and owner as the first entry but a higher id (102 against 100), so it stays hidden
  // until the first is freed.
  WORD second = table->allocate(plainHandler, nullptr, nullptr, owner(1), 'O', &reserver);
  EXPECT_EQ(table->findShortcut(owner(1), 'o'), first);
  EXPECT_EQ(table->findShortcut(owner(1), 'O'), first);
  // The letter X exists, but only for the other owner.
  EXPECT_EQ(table->findShortcut(owner(1), 'x'), 0);
  EXPECT_EQ(table->findShortcut(owner(2), 'x'), otherOwner);
  EXPECT_EQ(table->findShortcut(owner(1), 0), 0);
  table->free(first);
  EXPECT_EQ(table->findShortcut(owner(1), 'o'), second);
}

TEST_F(CommandTableTest, FreeingByOwnerLeavesOtherOwnersEntries) {
  WORD a = table->allocate(plainHandler, nullptr, nullptr, owner(1), 0, &reserver);
  WORD b = table->allocate(plainHandler, nullptr, nullptr, owner(2), 0, &reserver);
  WORD c = table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver);
  WORD d = table->allocate(plainHandler, nullptr, nullptr, owner(1), 0, &reserver);
  table->freeOwnedBy(owner(1));
  // Entry c has a null owner and must survive this call.
  table->freeOwnedBy(nullptr);
  EXPECT_EQ(table->entry(a)->handler, nullptr);
  EXPECT_EQ(table->entry(d)->handler, nullptr);
  EXPECT_EQ(table->entry(b)->handler, plainHandler);
  EXPECT_EQ(table->entry(c)->handler, plainHandler);
}

TEST_F(CommandTableTest, TheThreeHundredthIdIs399AndTheNextIsFatal) {
  // These take ids 100 to 398, leaving one entry; the reservation below fills it, which shows that
  // reserved entries use up space too.
  for (int i = 0; i < 299; ++i)
    table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver);
  EXPECT_EQ(table->allocate(nullptr, nullptr, nullptr, nullptr, 0, &reserver), 399);
  // The fatal report ends the process, so the call runs in a child process, whose exit code and
  // error output are checked.
  EXPECT_EXIT(table->allocate(plainHandler, nullptr, nullptr, nullptr, 0, &reserver),
              ::testing::ExitedWithCode(1), "Fatal Error: Internal: Out of ID handles\\.");
}

}  // namespace
}  // namespace zt
