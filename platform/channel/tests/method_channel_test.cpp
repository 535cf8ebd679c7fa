#include <plyx/channel/method_channel.h>
#include <plyx/testing/event_loop.h>
#include <plyx/testing/gate.h>

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;
using plyx::channel::Endpoint;
using plyx::channel::Messenger;
using plyx::channel::MethodCall;
using plyx::channel::MethodCallHandler;
using plyx::channel::MethodChannel;
using plyx::channel::MethodChannelException;

namespace {

const QString kChannel = QStringLiteral("com.example/test");

// What a call ended with: its value, or the channel error it failed with.
// (The awaited value goes through a local: g++ 12 frees it twice when co_await sits inside a braced
// initializer.)
struct Outcome {
    QVariant value;
    std::optional<QString> errorCode;
    QString errorMessage;
};

QCoro::Task<Outcome> capture(QCoro::Task<QVariant> task) {
    try {
        QVariant value = co_await task;
        co_return Outcome{value, std::nullopt, {}};
    } catch (const MethodChannelException& e) {
        co_return Outcome{{}, e.code(), e.message()};
    }
}

Outcome run(QCoro::Task<QVariant> task) {
    return plyx::testing::run(capture(std::move(task)));
}

MethodCallHandler echo() {
    return [](MethodCall call) -> QCoro::Task<QVariant> { co_return call.argument; };
}

MethodCallHandler answer(QString text) {
    return [text](MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(text); };
}

class MethodChannelTest : public ::testing::Test {
protected:
    std::unique_ptr<Messenger> messenger = std::make_unique<Messenger>();
    Endpoint& host() { return messenger->hostSide(); }
    Endpoint& module() { return messenger->moduleSide(); }
};

TEST_F(MethodChannelTest, HandlerSeesMethodAndArgumentAndItsValueComesBack) {
    std::optional<MethodCall> seen;
    module().setHandler(kChannel, [&seen](MethodCall call) -> QCoro::Task<QVariant> {
        seen = call;
        co_return QVariant(QStringLiteral("reply to ") + call.argument.toString());
    });

    const Outcome out =
        run(host().send(kChannel, {QStringLiteral("getResult"), QStringLiteral("{\"a\":1}")}));

    ASSERT_FALSE(out.errorCode);
    EXPECT_EQ(out.value, QVariant(QStringLiteral("reply to {\"a\":1}")));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, QStringLiteral("getResult"));
    EXPECT_EQ(seen->argument, QVariant(QStringLiteral("{\"a\":1}")));
}

TEST_F(MethodChannelTest, CallBuiltInsideTheAwaitingExpressionSurvives) {
    // Guards MethodCall's constructor: as a plain aggregate, g++ 12 destroys this temporary twice
    // (seen as a use-after-free in a sanitizer build).
    module().setHandler(kChannel, echo());
    auto caller = [this](QString text) -> QCoro::Task<QVariant> {
        co_return co_await host().send(kChannel, {QStringLiteral("getResult"), text});
    };
    const QString text = QStringLiteral("{\"apiKey\":\"%1\"}").arg(42);
    EXPECT_EQ(run(caller(text)).value, QVariant(text));
    EXPECT_EQ(text, QStringLiteral("{\"apiKey\":\"42\"}"));
}

TEST_F(MethodChannelTest, NoValueStaysNoValueInBothDirections) {
    host().setHandler(kChannel, echo());
    const Outcome out = run(module().send(kChannel, {QStringLiteral("receiveResult"), {}}));
    ASSERT_FALSE(out.errorCode);
    EXPECT_FALSE(out.value.isValid());
}

TEST_F(MethodChannelTest, HandlerFailuresBecomeErrorReplies) {
    struct Case {
        const char* name;
        MethodCallHandler handler;
        QString code;
        QString message;
    };
    const std::vector<Case> cases{
        {"std::exception after a suspension",
         [](MethodCall) -> QCoro::Task<QVariant> {
             co_await QCoro::sleepFor(1ms);
             throw std::runtime_error("bad json at 3");
         },
         "error", "bad json at 3"},
        {"thrown before any task exists",
         [](MethodCall) -> QCoro::Task<QVariant> { throw std::invalid_argument("not a text"); }, "error",
         "not a text"},
        {"channel exception keeps its code",
         [](MethodCall) -> QCoro::Task<QVariant> {
             throw MethodChannelException("bad-args", "argument missing");
             co_return QVariant{};
         },
         "bad-args", "argument missing"},
        {"not an exception type",
         [](MethodCall) -> QCoro::Task<QVariant> {
             throw 42;
             co_return QVariant{};
         },
         "error", "unknown error"},
    };
    // Both directions: the host's handler runs inside the module's send, the module's on a later turn.
    for (const bool toHost : {false, true}) {
        Endpoint& from = toHost ? module() : host();
        Endpoint& to = toHost ? host() : module();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (toHost ? " (to the host)" : " (to the module)"));
            to.setHandler(kChannel, c.handler);
            const Outcome out = run(from.send(kChannel, {QStringLiteral("m"), {}}));
            ASSERT_TRUE(out.errorCode);
            EXPECT_EQ(*out.errorCode, c.code);
            EXPECT_EQ(out.errorMessage, c.message);
        }
    }
}

TEST_F(MethodChannelTest, CallWithoutHandlerOnTheOtherSideFails) {
    for (const bool toHost : {false, true}) {
        SCOPED_TRACE(toHost ? "to the host" : "to the module");
        messenger = std::make_unique<Messenger>();
        Endpoint& from = toHost ? module() : host();
        Endpoint& to = toHost ? host() : module();
        // A handler on the sending side itself does not answer.
        from.setHandler(kChannel, echo());
        to.setHandler(QStringLiteral("com.example/other"), echo());

        const Outcome out = run(from.send(kChannel, {QStringLiteral("getResult"), QStringLiteral("x")}));

        ASSERT_TRUE(out.errorCode);
        EXPECT_EQ(*out.errorCode, QStringLiteral("missing-handler"));
        EXPECT_EQ(out.errorMessage,
                  QStringLiteral("No implementation found for method getResult on channel com.example/test"));
    }
}

TEST_F(MethodChannelTest, SetHandlerReplacesAndRemoveHandlerRemoves) {
    module().setHandler(kChannel, answer("first"));
    module().setHandler(kChannel, answer("second"));
    EXPECT_EQ(run(host().send(kChannel, {"m", {}})).value, QVariant(QStringLiteral("second")));

    module().removeHandler(kChannel);
    EXPECT_FALSE(module().hasHandler(kChannel));
    EXPECT_EQ(run(host().send(kChannel, {"m", {}})).errorCode, QStringLiteral("missing-handler"));
}

// The handler is replaced while it waits in the middle of a call: the running one, and what it captured,
// live on until it answers.
TEST_F(MethodChannelTest, ReplacingTheHandlerDuringACallKeepsTheRunningOneAlive) {
    auto text = std::make_shared<QString>(QStringLiteral("captured"));
    auto gate = std::make_shared<plyx::testing::Gate>();
    auto started = std::make_shared<bool>(false);
    module().setHandler(kChannel, [text, gate, started](MethodCall) -> QCoro::Task<QVariant> {
        *started = true;
        co_await gate->wait();
        co_return QVariant(*text);
    });
    text.reset();
    auto task = host().send(kChannel, {"m", {}});
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return *started; }));
    module().setHandler(kChannel, answer("new"));
    gate->open();

    EXPECT_EQ(run(std::move(task)).value, QVariant(QStringLiteral("captured")));
}

TEST_F(MethodChannelTest, ACallReachesTheHostAtOnceAndTheModuleOnALaterTurnAndEachReplyComesLater) {
    struct Direction {
        const char* name;
        Endpoint& from;
        Endpoint& to;
        QStringList order;
    };
    const Direction directions[] = {
        {"module to host", module(), host(), {"handler", "send returned", "turn after handler", "reply"}},
        {"host to module", host(), module(), {"send returned", "handler", "turn after handler", "reply"}},
    };
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        QStringList log;
        d.to.setHandler(kChannel, [&log](MethodCall) -> QCoro::Task<QVariant> {
            log << "handler";
            QTimer::singleShot(0, [&log] { log << "turn after handler"; });
            co_return QVariant(1);
        });

        auto sent = d.from.send(kChannel, {"m", {}});
        log << "send returned";
        EXPECT_FALSE(sent.isReady()) << "the reply came back during send";

        auto caller = [&log](QCoro::Task<QVariant> task) -> QCoro::Task<> {
            co_await task;
            log << "reply";
        };
        plyx::testing::run(caller(std::move(sent)));
        EXPECT_EQ(log, d.order);
    }
}

TEST_F(MethodChannelTest, MessengerDestroyedBeforeDeliveryFailsTheCall) {
    module().setHandler(kChannel, echo());
    auto task = host().send(kChannel, {"m", "x"});
    messenger.reset();
    EXPECT_EQ(run(std::move(task)).errorCode, QStringLiteral("missing-handler"));
}

TEST_F(MethodChannelTest, MessengerDestroyedWhileTheHandlerRunsStillReplies) {
    auto gate = std::make_shared<plyx::testing::Gate>();
    auto started = std::make_shared<bool>(false);
    module().setHandler(kChannel, [gate, started](MethodCall call) -> QCoro::Task<QVariant> {
        *started = true;
        co_await gate->wait();
        co_return call.argument;
    });
    auto task = host().send(kChannel, {"m", "x"});
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return *started; }));
    messenger.reset();
    gate->open();
    EXPECT_EQ(run(std::move(task)).value, QVariant(QStringLiteral("x")));
    EXPECT_FALSE(messenger);
}

TEST_F(MethodChannelTest, MethodChannelTalksToTheOtherSide) {
    MethodChannel hostChannel(kChannel, host());
    MethodChannel moduleChannel(kChannel, module());
    hostChannel.setMethodCallHandler(answer("from host"));

    EXPECT_EQ(run(moduleChannel.invokeMethod("receiveResult", "{}")).value,
              QVariant(QStringLiteral("from host")));

    hostChannel.setMethodCallHandler({});
    EXPECT_FALSE(host().hasHandler(kChannel));
}

TEST_F(MethodChannelTest, MethodChannelOutlivingItsEndpointFails) {
    MethodChannel channel(kChannel, module());
    messenger.reset();
    channel.setMethodCallHandler(echo()); // no effect, no crash
    const Outcome out = run(channel.invokeMethod("receiveResult", "{}"));
    EXPECT_EQ(out.errorCode, QStringLiteral("missing-handler"));
}

} // namespace
