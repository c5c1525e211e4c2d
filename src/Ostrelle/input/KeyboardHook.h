#pragma once
// The key-downs of the user-interface thread, handed to registered receivers: one
// object per module, created on first use. An application-wide event filter sees
// every key press of every window of the application (auto-repeats included) and
// never swallows one.

#include <QObject>
#include <QPointer>
#include <mutex>
#include <vector>

namespace ostrelle {

class KeyboardHook {
public:
    // A receiver of the key-downs (the interface whose one operation is Notify).
    class Receiver {
    public:
        // `key` is the Qt key code; `data` holds the held modifiers (Qt::KeyboardModifiers).
        virtual void Notify(int key, int data) = 0;

    protected:
        ~Receiver() = default;
    };

    static KeyboardHook& Instance();

    // Adds the receiver (once); false only when the set cannot grow.
    bool Register(Receiver* receiver);
    void Unregister(Receiver* receiver);
    bool IsRegistered(Receiver* receiver);

    // Hands one key-down to every receiver in registration order; a receiver may
    // unregister itself during its call.
    void Dispatch(int key, int data);

private:
    KeyboardHook() = default;
    // Removes the filter when the module is unloaded.
    ~KeyboardHook();
    void InstallFilter();

    std::recursive_mutex m_mutex;
    std::vector<Receiver*> m_receivers;
    QPointer<QObject> m_filter;
};

}  // namespace ostrelle
