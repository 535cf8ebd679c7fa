/*
 * Tests the in-process method channel between the host and module endpoints of a Messenger: values
 * and arguments arriving intact, handler failures turned into error replies, missing handlers,
 * replacing and removing handlers, the delivery order of each direction, callbacks guarded by
 * their receiver, and endpoints or a whole Messenger destroyed mid-call. Most cases run as tables
 * over both usage forms, coroutines and callbacks, through sendIn and handleIn, so both paths are
 * held to the same rules. Each test gets its own Messenger from the fixture, and the tests that
 * reset it check what the calls still in flight end with.
 */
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
using plyx::channel::PlainMethodCallHandler;

namespace {

// Every helper below sends and handles on this one name, so a handler installed under any other
// name never answers these calls.
const QString kChannel = QStringLiteral("com.example/test");

// What a call ended with: its value, or the channel error it failed with.
// (The awaited value goes through a local: g++ 12 frees it twice when co_await sits inside a braced
// initializer.)
struct Outcome {
    QVariant value;
    std::optional<QString> errorCode;
    QString errorMessage;
};

// Turns a channel error into data so tests can assert on its code and message; any other exception
// escapes capture unchanged.
QCoro::Task<Outcome> capture(QCoro::Task<QVariant> task) {
    try {
        QVariant value = co_await task;
        co_return Outcome{value, std::nullopt, {}};
    } catch (const MethodChannelException& e) {
        co_return Outcome{{}, e.code(), e.message()};
    }
}

// Wraps the call in capture, so the testing helper's run yields an Outcome instead of rethrowing a
// channel error.
Outcome run(QCoro::Task<QVariant> task) {
    return plyx::testing::run(capture(std::move(task)));
}

// The two ways of using the channel: with coroutines (a handler returning a task, `co_await send`), and
// without (a plain handler returning a value, `send` with callbacks). Both follow the same rules, so the
// tables below run each case in both.
enum class Form { Coroutines, Callbacks };
// Iterated by the table-driven tests; where a test allows it, both forms of sending are crossed
// with both forms of handling.
const Form kForms[] = {Form::Coroutines, Form::Callbacks};

// The names feed SCOPED_TRACE, so a failing combination can be identified from the test output.
const char* nameOf(Form form) {
    return form == Form::Coroutines ? "coroutines" : "callbacks";
}

// Sends one call in the given form; the task ends with the reply as the caller saw it.
QCoro::Task<QVariant> sendIn(Form form, Endpoint& from, MethodCall call) {
    // The coroutine form hands back the channel's own task untouched; only the callback form needs
    // the adapter below.
    if (form == Form::Coroutines)
        return from.send(kChannel, std::move(call));
    // Filled by whichever callback fires; shared so the callbacks and the polling coroutine see
    // the same state after sendIn has returned.
    struct Reply {
        std::optional<QVariant> value;
        std::optional<MethodChannelException> error;
    };
    auto reply = std::make_shared<Reply>();
    // Heap-owned so that ownership can move into the polling task; as a plain local it would die
    // when sendIn returns, and deliverReply would then drop the reply because its context is gone.
    auto receiver = std::make_shared<QObject>();
    from.send(
        kChannel, std::move(call), receiver.get(), [reply](const QVariant& value) { reply->value = value; },
        [reply](const QString& code, const QString& message) { reply->error.emplace(code, message); });
    // The receiver lives as long as the wait for its reply.
    return [](std::shared_ptr<Reply> reply, std::shared_ptr<QObject>) -> QCoro::Task<QVariant> {
        // Polls every millisecond because the callbacks cannot resume a coroutine themselves;
        // either callback ends the loop, and an error reply is rethrown as the
        // MethodChannelException built from its code and message.
        while (!reply->value && !reply->error)
            co_await QCoro::sleepFor(1ms);
        if (reply->error)
            throw *reply->error;
        co_return *reply->value;
    }(reply, receiver);
}

// Installs a handler in the given form; `answer` is the whole of its work, run when the call reaches it.
void handleIn(Form form, Endpoint& to, std::function<QVariant(const MethodCall&)> answer) {
    // Both forms wrap the same answer function, so whatever it returns or throws reaches the
    // channel's receive path in the same way.
    if (form == Form::Coroutines)
        to.setHandler(kChannel,
                      [answer](MethodCall call) -> QCoro::Task<QVariant> { co_return answer(call); });
    else
        to.setPlainHandler(kChannel, answer);
}

// Answers with the call's own argument, so each reply shows which call it belongs to.
MethodCallHandler echo() {
    return [](MethodCall call) -> QCoro::Task<QVariant> { co_return call.argument; };
}

// Answers every call with the same copied text, whatever its method or argument.
MethodCallHandler answer(QString text) {
    return [text](MethodCall) -> QCoro::Task<QVariant> { co_return QVariant(text); };
}

class MethodChannelTest : public ::testing::Test {
protected:
    // Held in a unique_ptr so a test can destroy the Messenger mid-call, or swap in a fresh one.
    std::unique_ptr<Messenger> messenger = std::make_unique<Messenger>();
    // Both accessors read the Messenger again on each call, so after a swap they return the new
    // endpoints; after a reset they must not be called.
    Endpoint& host() { return messenger->hostSide(); }
    Endpoint& module() { return messenger->moduleSide(); }
};

TEST_F(MethodChannelTest, HandlerSeesMethodAndArgumentAndItsValueComesBack) {
    for (const Form sending : kForms) {
        for (const Form handling : kForms) {
            SCOPED_TRACE(std::string("sent with ") + nameOf(sending) + ", answered with " + nameOf(handling));
            std::optional<MethodCall> seen;
            // Each iteration replaces the previous handler, because every iteration uses kChannel
            // on the module side.
            handleIn(handling, module(), [&seen](const MethodCall& call) {
                seen = call;
                return QVariant(QStringLiteral("reply to ") + call.argument.toString());
            });

            // The argument is JSON text carried as an opaque QString; neither side parses it, so
            // it must come back byte for byte.
            const Outcome out =
                run(sendIn(sending, host(), {QStringLiteral("getResult"), QStringLiteral("{\"a\":1}")}));

            ASSERT_FALSE(out.errorCode);
            EXPECT_EQ(out.value, QVariant(QStringLiteral("reply to {\"a\":1}")));
            ASSERT_TRUE(seen);
            EXPECT_EQ(seen->method, QStringLiteral("getResult"));
            EXPECT_EQ(seen->argument, QVariant(QStringLiteral("{\"a\":1}")));
        }
    }
}

TEST_F(MethodChannelTest, CallBuiltInsideTheAwaitingExpressionSurvives) {
    // Guards MethodCall's constructor: as a plain aggregate, g++ 12 destroys this temporary twice
    // (seen as a use-after-free in a sanitizer build).
    module().setHandler(kChannel, echo());
    auto caller = [this](QString text) -> QCoro::Task<QVariant> {
        co_return co_await host().send(kChannel, {QStringLiteral("getResult"), text});
    };
    // Built at run time with arg, so the text holds "{"apiKey":"42"}" in heap data rather than as
    // a literal.
    const QString text = QStringLiteral("{\"apiKey\":\"%1\"}").arg(42);
    EXPECT_EQ(run(caller(text)).value, QVariant(text));
    // Checks that the caller's own copy of the text is still intact after the call, not only the
    // echoed reply.
    EXPECT_EQ(text, QStringLiteral("{\"apiKey\":\"42\"}"));
}

TEST_F(MethodChannelTest, NoValueStaysNoValueInBothDirections) {
    for (const Form form : kForms) {
        SCOPED_TRACE(nameOf(form));
        // Sends from module to host, so the host's handler runs inside send; the invalid argument
        // is echoed back and must stay invalid instead of turning into an empty string.
        handleIn(form, host(), [](const MethodCall& call) { return call.argument; });
        const Outcome out = run(sendIn(form, module(), {QStringLiteral("receiveResult"), {}}));
        ASSERT_FALSE(out.errorCode);
        EXPECT_FALSE(out.value.isValid());
    }
}

TEST_F(MethodChannelTest, HandlerFailuresBecomeErrorReplies) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString code;
        QString message;
    };
    // Each case pairs a throw with what the caller must see: a std::exception maps to "error" and
    // its what() text, a MethodChannelException keeps its own code, and anything else becomes
    // "error" with "unknown error".
    const std::vector<Case> cases{
        {"std::exception", [] { throw std::runtime_error("bad json at 3"); }, "error", "bad json at 3"},
        {"channel exception keeps its code",
         [] { throw MethodChannelException("bad-args", "argument missing"); }, "bad-args",
         "argument missing"},
        {"not an exception type", [] { throw 42; }, "error", "unknown error"},
    };
    // A handler fails in one of four ways: a coroutine after a suspension, a function that throws before it
    // makes any task, or a plain handler.
    using Install = std::function<void(Endpoint&, std::function<void()>)>;
    const std::pair<const char*, Install> handlers[] = {
        {"coroutine after a suspension",
         [](Endpoint& to, std::function<void()> fail) {
             to.setHandler(kChannel, [fail](MethodCall) -> QCoro::Task<QVariant> {
                 co_await QCoro::sleepFor(1ms);
                 fail();
                 co_return QVariant{};
             });
         }},
        {"thrown before any task exists",
         [](Endpoint& to, std::function<void()> fail) {
             // Throws while the handler function itself is being called, before any task exists;
             // receive makes that call inside its try, so this failure is translated as well.
             to.setHandler(kChannel, [fail](MethodCall) -> QCoro::Task<QVariant> {
                 fail();
                 return QCoro::Task<QVariant>();
             });
         }},
        {"plain handler",
         [](Endpoint& to, std::function<void()> fail) {
             // The throw leaves answerAtOnce's task and is translated by receive exactly like the
             // coroutine handlers' failures.
             to.setPlainHandler(kChannel, [fail](const MethodCall&) -> QVariant {
                 fail();
                 return {};
             });
         }},
    };
    // Both directions: the host's handler runs inside the module's send, the module's on a later turn; and
    // both ways of sending.
    for (const Form form : kForms) {
        // With toHost false the host sends to the module, whose handler runs on a later turn; with
        // true the module sends and the host's handler runs inside send.
        for (const bool toHost : {false, true}) {
            Endpoint& from = toHost ? module() : host();
            Endpoint& to = toHost ? host() : module();
            for (const auto& [handlerName, install] : handlers) {
                for (const auto& c : cases) {
                    SCOPED_TRACE(std::string(c.name) + ", " + handlerName +
                                 (toHost ? ", to the host" : ", to the module") + ", sent with " +
                                 nameOf(form));
                    // Reinstalling replaces the previous round's handler on the same channel, so
                    // only the current case's failure can answer.
                    install(to, c.fail);
                    // The argument is an invalid QVariant; the failing handlers never read it.
                    const Outcome out = run(sendIn(form, from, {QStringLiteral("m"), {}}));
                    ASSERT_TRUE(out.errorCode);
                    EXPECT_EQ(*out.errorCode, c.code);
                    EXPECT_EQ(out.errorMessage, c.message);
                }
            }
        }
    }
}

TEST_F(MethodChannelTest, CallWithoutHandlerOnTheOtherSideFails) {
    for (const auto& [form, toHost] : {std::pair{Form::Coroutines, false}, std::pair{Form::Coroutines, true},
                                       std::pair{Form::Callbacks, false}, std::pair{Form::Callbacks, true}}) {
        SCOPED_TRACE(std::string(toHost ? "to the host" : "to the module") + ", sent with " + nameOf(form));
        // A fresh Messenger each round, so no handler left over from an earlier round can answer.
        messenger = std::make_unique<Messenger>();
        Endpoint& from = toHost ? module() : host();
        Endpoint& to = toHost ? host() : module();
        // A handler on the sending side itself does not answer.
        from.setHandler(kChannel, echo());
        // A handler under another channel name on the receiving side does not count; only an exact
        // name match is reached.
        to.setHandler(QStringLiteral("com.example/other"), echo());

        const Outcome out = run(sendIn(form, from, {QStringLiteral("getResult"), QStringLiteral("x")}));

        ASSERT_TRUE(out.errorCode);
        EXPECT_EQ(*out.errorCode, QStringLiteral("missing-handler"));
        // The message names the method first and the channel second, following the order of
        // missingHandler's %1 and %2.
        EXPECT_EQ(out.errorMessage,
                  QStringLiteral("No implementation found for method getResult on channel com.example/test"));
    }
}

TEST_F(MethodChannelTest, SetHandlerReplacesAndRemoveHandlerRemoves) {
    module().setHandler(kChannel, answer("first"));
    module().setHandler(kChannel, answer("second"));
    // {"m", {}} becomes a MethodCall through its constructor; only the second handler answers,
    // because setHandler overwrote the first.
    EXPECT_EQ(run(host().send(kChannel, {"m", {}})).value, QVariant(QStringLiteral("second")));
    // Either form replaces the other.
    module().setPlainHandler(kChannel, [](const MethodCall&) { return QVariant(QStringLiteral("plain")); });
    EXPECT_EQ(run(host().send(kChannel, {"m", {}})).value, QVariant(QStringLiteral("plain")));
    module().setHandler(kChannel, answer("coroutine"));
    EXPECT_EQ(run(host().send(kChannel, {"m", {}})).value, QVariant(QStringLiteral("coroutine")));

    module().removeHandler(kChannel);
    EXPECT_FALSE(module().hasHandler(kChannel));
    // With the handler removed, the call fails with missing-handler, the same as when no handler
    // was ever set.
    EXPECT_EQ(run(host().send(kChannel, {"m", {}})).errorCode, QStringLiteral("missing-handler"));
    module().setHandler(kChannel, answer("again"));
    // setPlainHandler treats an empty function as removal, which also drops the coroutine handler
    // installed just before.
    module().setPlainHandler(kChannel, PlainMethodCallHandler{});
    EXPECT_FALSE(module().hasHandler(kChannel)) << "an empty plain handler removes the channel's handler";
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
    // Drops the test's reference, so only the handler's lambda keeps the text alive; if replacing
    // the handler freed the running lambda, the value read after the gate would be lost.
    text.reset();
    // The module receives on a later turn, so the handler has not started yet when send returns.
    auto task = host().send(kChannel, {"m", {}});
    // Replacing only after the flag is set means the handler has already entered its body when it
    // is swapped out.
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return *started; }));
    module().setHandler(kChannel, answer("new"));
    gate->open();

    // receive works on its own copy of the handler, so the reply is the captured text rather than
    // "new".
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
    // The same order whichever form sends the call and whichever form answers it.
    for (const Direction& d : directions) {
        for (const Form sending : kForms) {
            for (const Form handling : kForms) {
                SCOPED_TRACE(std::string(d.name) + ", sent with " + nameOf(sending) + ", answered with " +
                             nameOf(handling));
                QStringList log;
                handleIn(handling, d.to, [&log](const MethodCall&) {
                    log << "handler";
                    // A zero-delay timer queued by the handler marks the next turn; seeing "reply"
                    // after it proves the reply was held back by at least one turn.
                    QTimer::singleShot(0, [&log] { log << "turn after handler"; });
                    return QVariant(1);
                });

                if (sending == Form::Coroutines) {
                    auto sent = d.from.send(kChannel, {"m", {}});
                    log << "send returned";
                    // The task must still be pending here: even a host handler, which runs inside
                    // send, has its reply held for a later turn.
                    EXPECT_FALSE(sent.isReady()) << "the reply came back during send";
                    auto caller = [&log](QCoro::Task<QVariant> task) -> QCoro::Task<> {
                        co_await task;
                        log << "reply";
                    };
                    plyx::testing::run(caller(std::move(sent)));
                } else {
                    // The receiver outlives the wait below, so the reply callback is allowed to
                    // run.
                    QObject receiver;
                    d.from.send(
                        kChannel, {"m", {}}, &receiver, [&log](const QVariant&) { log << "reply"; },
                        [&log](const QString&, const QString&) { log << "error"; });
                    log << "send returned";
                    EXPECT_TRUE(plyx::testing::waitUntil([&log] { return log.contains("reply"); }));
                }
                EXPECT_EQ(log, d.order);
            }
        }
    }
}

// A callback whose receiver is gone never runs, wherever the call was when the receiver went: before the call
// reached the other side, or while its answer was on its way back.
TEST_F(MethodChannelTest, ACallbackWhoseReceiverIsDestroyedBeforeTheReplyIsNeverCalled) {
    for (const bool toHost : {false, true}) {
        for (const bool whileAnswering : {false, true}) {
            SCOPED_TRACE(
                std::string(toHost ? "to the host" : "to the module") +
                (whileAnswering ? ", receiver destroyed by the handler" : ", receiver destroyed at once"));
            Endpoint& from = toHost ? module() : host();
            Endpoint& to = toHost ? host() : module();
            // Heap-owned so that either the handler or the test itself can destroy it while the
            // call is in flight.
            auto receiver = std::make_unique<QObject>();
            QStringList handled;
            to.setPlainHandler(kChannel, [&](const MethodCall& call) {
                handled << call.argument.toString();
                // Only the first call destroys the receiver, and only in the rounds where the
                // handler is meant to destroy it.
                if (whileAnswering && call.argument == QVariant("gone"))
                    receiver.reset();
                return call.argument;
            });
            QStringList called;
            from.send(
                kChannel, {"m", "gone"}, receiver.get(),
                [&called](const QVariant& v) { called << v.toString(); },
                [&called](const QString& code, const QString&) { called << code; });
            // Destroyed right after send returns: a call to the module has not been delivered yet,
            // while a call to the host was already handled inside send.
            if (!whileAnswering)
                receiver.reset();
            // A later call whose receiver lives: the replies come back in order, so once its reply is in, the
            // first one's has been handed out too.
            QObject witness;
            from.send(kChannel, {"m", "witness"}, &witness,
                      [&called](const QVariant& v) { called << v.toString(); });

            ASSERT_TRUE(plyx::testing::waitUntil([&] { return called.contains("witness"); }));
            // Both calls still reach the handler; losing the receiver only suppresses its
            // callback, never the delivery of the call.
            EXPECT_EQ(handled, (QStringList{"gone", "witness"}));
            // Only the witness reply was handed out; neither "gone" nor an error code appears in
            // the list.
            EXPECT_EQ(called, QStringList{"witness"});
        }
    }
}

TEST_F(MethodChannelTest, ACallbackThatThrowsIsIgnoredAndTheNextCallIsAnswered) {
    module().setPlainHandler(kChannel, [](const MethodCall& call) { return call.argument; });
    QObject receiver;
    // deliverReply catches and logs this throw; each reply is handed out by its own deliverReply
    // task, so the second call is unaffected.
    host().send(kChannel, {"m", "first"}, &receiver,
                [](const QVariant&) { throw std::runtime_error("host bug"); });
    QStringList called;
    host().send(kChannel, {"m", "second"}, &receiver,
                [&called](const QVariant& v) { called << v.toString(); });
    ASSERT_TRUE(plyx::testing::waitUntil([&] { return !called.isEmpty(); }));
    EXPECT_EQ(called, QStringList{"second"});
}

TEST_F(MethodChannelTest, MessengerDestroyedBeforeDeliveryFailsTheCall) {
    module().setHandler(kChannel, echo());
    auto task = host().send(kChannel, {"m", "x"});
    // The Messenger owns both endpoints as children; the call to the module is still waiting for
    // its turn, so the peer QPointer is null when the turn comes and send throws missing-handler.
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
    // Destroyed only after the handler has started: the call has already passed the handler check,
    // so it completes and its value still comes back.
    messenger.reset();
    gate->open();
    EXPECT_EQ(run(std::move(task)).value, QVariant(QStringLiteral("x")));
    // Confirms that the reply arrived with no Messenger left at all.
    EXPECT_FALSE(messenger);
}

TEST_F(MethodChannelTest, MethodChannelTalksToTheOtherSide) {
    // Both channels use the same name on opposite endpoints, so a handler set through one answers
    // invokeMethod called on the other.
    MethodChannel hostChannel(kChannel, host());
    MethodChannel moduleChannel(kChannel, module());
    hostChannel.setMethodCallHandler(answer("from host"));

    EXPECT_EQ(run(moduleChannel.invokeMethod("receiveResult", "{}")).value,
              QVariant(QStringLiteral("from host")));

    // An empty handler is passed on to setHandler, which removes the channel's entry from the host
    // endpoint.
    hostChannel.setMethodCallHandler({});
    EXPECT_FALSE(host().hasHandler(kChannel));
}

TEST_F(MethodChannelTest, MethodChannelOutlivingItsEndpointFails) {
    // MethodChannel holds its endpoint through a QPointer, which becomes null once the Messenger
    // destroys its endpoints.
    MethodChannel channel(kChannel, module());
    messenger.reset();
    channel.setMethodCallHandler(echo()); // no effect, no crash
    // With no endpoint left, invokeMethod returns failWith's task, which throws missing-handler
    // when it is awaited.
    const Outcome out = run(channel.invokeMethod("receiveResult", "{}"));
    EXPECT_EQ(out.errorCode, QStringLiteral("missing-handler"));
}

} // namespace
