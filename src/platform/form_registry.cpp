/*
 * Keeps, for the whole process, the windows form<T>() has created, each with a callback that
 * deletes it and clears its slot.
 */
#include "platform/form_registry.h"

#include <vector>

namespace platform {

namespace {
struct Entry {
    QString name;
    std::function<void()> destroy;
};
std::vector<Entry> &entries()
{
    static std::vector<Entry> e;
    return e;
}
} // namespace

void detail::registerForm(const QString &name, std::function<void()> destroy)
{
    entries().push_back({name, std::move(destroy)});
}

QStringList createdForms()
{
    QStringList names;
    for (const Entry &e : entries())
        names << e.name;
    return names;
}

void destroyAllForms()
{
    std::vector<Entry> all;
    // The registry is emptied before any callback runs, so registerForm calls during destruction
    // cannot invalidate this loop.
    all.swap(entries());
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        it->destroy();
}

} // namespace platform
