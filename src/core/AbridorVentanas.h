#pragma once

#include <functional>
#include <optional>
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

// The openers of one subsystem in use. Each window subsystem installs its own at start-up (the
// shell calls every registration); a test may then replace one with a fake. Reaching them
// before they were installed is a fault of the program, not of the person.
template <class Abridores>
std::optional<Abridores>& abridoresGuardados()
{
    static std::optional<Abridores> abridores;
    return abridores;
}

template <class Abridores>
Abridores& abridoresEnUso()
{
    std::optional<Abridores>& abridores = abridoresGuardados<Abridores>();
    if (!abridores)
        throw std::logic_error("Ventanas no instaladas");
    return *abridores;
}

template <class Abridores>
void instalarAbridores(Abridores abridores)
{
    abridoresGuardados<Abridores>() = std::move(abridores);
}
