#pragma once

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// How a window or a member of the establishment opens a window of another subsystem: through a
// typed opener that the owning subsystem declares in its "Abridores" header and fills with its
// windows, so the layers below never include a window and a test can put a fake in its place.
//
// An opener is never empty: a set of openers cannot be built with one left out, and a wrong
// argument does not compile.
template <class Firma>
class Abridor;

template <class R, class... Args>
class Abridor<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Abridor> && std::is_invocable_r_v<R, F&, Args...>)
    Abridor(F abrir) : abrir_(std::move(abrir))
    {
        if (!abrir_)
            throw std::invalid_argument("Abridor vacío");
    }

    // On a copy: the window it opens may put another opener in its place.
    R operator()(Args... argumentos) const
    {
        const std::function<R(Args...)> abrir = abrir_;
        return abrir(std::forward<Args>(argumentos)...);
    }

private:
    std::function<R(Args...)> abrir_;
};
