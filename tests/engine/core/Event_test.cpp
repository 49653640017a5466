/*
 * Tests the order, removal and re-entrancy of an event's handlers. Subscribers append what they
 * receive to the shared calls list, which SetUp empties before each test, so a whole run can be
 * compared with one expected list.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

struct Subscriber {
    std::string name;
    engine::Event<int>* removeOnCall = nullptr;
    void OnValue(int v) {
        calls.push_back(name + ":" + std::to_string(v));
        // Lets a handler unsubscribe while the event is still being raised.
        if (removeOnCall != nullptr) {
            removeOnCall->Remove<&Subscriber::OnValue>(this);
        }
    }
    void OnOther(int v) { calls.push_back(name + ".other:" + std::to_string(v)); }
};

class Events : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    engine::Event<int> event{"Source", "OnValue"};
    Subscriber a{"a"}, b{"b"}, c{"c"};
};

TEST_F(Events, RaiseCallsHandlersInTheOrderAdded) {
    event.Add<&Subscriber::OnValue>(&b);
    event.Add<&Subscriber::OnValue>(&a);
    event.Add<&Subscriber::OnValue>(&c);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "a:1", "c:1"}));
}

// OnValue and OnOther of the same object are separate subscriptions: dropping a's OnValue still
// leaves a.other:2.
TEST_F(Events, RemovalGoesByObjectAndMember) {
    event.Add<&Subscriber::OnValue>(&a);
    event.Add<&Subscriber::OnOther>(&a);
    event.Add<&Subscriber::OnValue>(&b);
    event.Remove<&Subscriber::OnValue>(&a);
    event.Remove<&Subscriber::OnValue>(&c);  // never added: ignored
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.other:2", "b:2"}));
}

TEST_F(Events, RaiseWithoutHandlersDoesNothing) {
    event.Raise(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.Count(), 0u);
}

// a leaves the list during Raise(4), which must not make the loop skip b; Raise(5) then reaches b
// alone.
TEST_F(Events, HandlerRemovedDuringRaiseStillRunsThisTimeOnly) {
    a.removeOnCall = &event;
    event.Add<&Subscriber::OnValue>(&a);
    event.Add<&Subscriber::OnValue>(&b);
    event.Raise(4);
    event.Raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:4", "b:4", "b:5"}));
}

}  // namespace
