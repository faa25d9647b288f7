#pragma once
// A fixed array with inclusive bounds Lo..Hi. An index outside them raises error 9
// (subscript out of range) instead of touching memory outside the array.
//
// An array larger than kLazyArrayBytes (the readings of a recording) takes its memory at
// its first use, not with the object that holds it: the main window starts without
// writing megabytes it may never use. Until then it is, as any other, all default values.
#include "platform/errors.h"

#include <array>
#include <cstddef>
#include <memory>

namespace platform {

inline constexpr std::size_t kLazyArrayBytes = 64 * 1024;

namespace detail {

// The elements of a bounded array, held in place.
template <class Elements, bool Lazy>
class ArrayStorage {
public:
    Elements &get() { return data_; }
    const Elements &get() const { return data_; }

private:
    Elements data_{};
};

// The elements of a large bounded array, allocated at the first access (also a reading
// one, which sees the default values). Copies copy the elements.
template <class Elements>
class ArrayStorage<Elements, true> {
public:
    ArrayStorage() = default;
    ArrayStorage(const ArrayStorage &other) : data_(other.data_ ? std::make_unique<Elements>(*other.data_) : nullptr) {}
    ArrayStorage &operator=(const ArrayStorage &other)
    {
        if (this != &other)
            data_ = other.data_ ? std::make_unique<Elements>(*other.data_) : nullptr;
        return *this;
    }
    ArrayStorage(ArrayStorage &&) noexcept = default;
    ArrayStorage &operator=(ArrayStorage &&) noexcept = default;

    Elements &get() const
    {
        if (!data_)
            data_ = std::make_unique<Elements>();
        return *data_;
    }
    bool allocated() const { return data_ != nullptr; }

private:
    mutable std::unique_ptr<Elements> data_;
};

} // namespace detail

template <class T, int Lo, int Hi>
class BoundedArray {
public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    T &operator[](int i) { return data_.get()[check(i)]; }
    const T &operator[](int i) const { return data_.get()[check(i)]; }
    bool contains(int i) const { return i >= Lo && i <= Hi; }
    void fill(const T &v) { data_.get().fill(v); }
    T *begin() { return data_.get().data(); }
    T *end() { return data_.get().data() + kCount; }
    const T *begin() const { return data_.get().data(); }
    const T *end() const { return data_.get().data() + kCount; }
    // Whether the elements take memory yet (a large array's do only from its first use).
    bool allocated() const
    {
        if constexpr (kLazy)
            return data_.allocated();
        else
            return true;
    }

private:
    static std::size_t check(int i)
    {
        if (i < Lo || i > Hi)
            throw PlatformError(ErrSubscript, "index " + QString::number(i) + " outside " +
                                                  QString::number(Lo) + ".." + QString::number(Hi));
        return std::size_t(i - Lo);
    }
    static constexpr std::size_t kCount = std::size_t(Hi - Lo + 1);
    using Elements = std::array<T, kCount>;
    static constexpr bool kLazy = sizeof(Elements) > kLazyArrayBytes;
    detail::ArrayStorage<Elements, kLazy> data_;
};

} // namespace platform
