#include "Ostrelle/input/KeyboardHook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <algorithm>
#include <new>

namespace ostrelle {

namespace {

// A key event reaches the window first and then its focus widget (and perhaps its
// parents); the filter takes it once, at the window.
class KeyFilter final : public QObject {
public:
    explicit KeyFilter(KeyboardHook& hook) : m_hook(hook) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_hook.Dispatch(key->key(), static_cast<int>(key->modifiers()));
        }
        return false;
    }

private:
    KeyboardHook& m_hook;
};

}  // namespace

KeyboardHook& KeyboardHook::Instance()
{
    static KeyboardHook hook;
    return hook;
}

KeyboardHook::~KeyboardHook()
{
    // The filter's code lives in this module: it must not outlive it.
    delete m_filter.data();
}

void KeyboardHook::InstallFilter()
{
    if (m_filter || !QCoreApplication::instance())
        return;
    // A child of the application object, so that it goes with the application too.
    auto* filter = new KeyFilter(*this);
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
    m_filter = filter;
}

bool KeyboardHook::Register(Receiver* receiver)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    InstallFilter();
    if (std::find(m_receivers.begin(), m_receivers.end(), receiver) != m_receivers.end())
        return true;
    try {
        m_receivers.push_back(receiver);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void KeyboardHook::Unregister(Receiver* receiver)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    InstallFilter();
    m_receivers.erase(std::remove(m_receivers.begin(), m_receivers.end(), receiver), m_receivers.end());
}

bool KeyboardHook::IsRegistered(Receiver* receiver)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    InstallFilter();
    return std::find(m_receivers.begin(), m_receivers.end(), receiver) != m_receivers.end();
}

void KeyboardHook::Dispatch(int key, int data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Walk a copy, skipping receivers removed meanwhile, so that a receiver may
    // unregister itself (or another one) during its call.
    const std::vector<Receiver*> receivers = m_receivers;
    for (Receiver* receiver : receivers) {
        if (std::find(m_receivers.begin(), m_receivers.end(), receiver) != m_receivers.end())
            receiver->Notify(key, data);
    }
}

}  // namespace ostrelle
