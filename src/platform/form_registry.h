#pragma once
// The single instance of each window class, created on first use: form<T>() creates the
// window hidden, runs its Form_Load, and returns it from then on. Tests destroy all
// instances between cases with destroyAllForms().
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

namespace detail {
void registerForm(const QString &name, std::function<void()> destroy);
}

template <class T>
T *&formSlot()
{
    static T *instance = nullptr;
    return instance;
}

template <class T>
bool formCreated()
{
    return formSlot<T>() != nullptr;
}

template <class T>
T &form()
{
    T *&slot = formSlot<T>();
    if (!slot) {
        slot = new T;
        detail::registerForm(slot->objectName(), [] {
            T *&s = formSlot<T>();
            delete s;
            s = nullptr;
        });
        slot->load();
    }
    return *slot;
}

// Names of the windows created so far, in the order of their creation.
QStringList createdForms();
// Destroys every window instance, newest first (tests only).
void destroyAllForms();

} // namespace platform
