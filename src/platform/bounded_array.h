#pragma once
// A fixed array with inclusive bounds Lo..Hi. An index outside them raises error 9
// (subscript out of range) instead of touching memory outside the array.
#include "platform/errors.h"

#include <array>

namespace platform {

template <class T, int Lo, int Hi>
class BoundedArray {
public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    T &operator[](int i) { return data_[check(i)]; }
    const T &operator[](int i) const { return data_[check(i)]; }
    bool contains(int i) const { return i >= Lo && i <= Hi; }
    void fill(const T &v) { data_.fill(v); }
    T *begin() { return data_.data(); }
    T *end() { return data_.data() + data_.size(); }
    const T *begin() const { return data_.data(); }
    const T *end() const { return data_.data() + data_.size(); }

private:
    static std::size_t check(int i)
    {
        if (i < Lo || i > Hi)
            throw PlatformError(ErrSubscript, "index " + QString::number(i) + " outside " +
                                                  QString::number(Lo) + ".." + QString::number(Hi));
        return std::size_t(i - Lo);
    }
    std::array<T, std::size_t(Hi - Lo + 1)> data_{};
};

} // namespace platform
