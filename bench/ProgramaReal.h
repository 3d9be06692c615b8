#pragma once

#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The real program, Vantora50, in a program folder of its own with a copy of the generated
// database, on an X server of its own (Xvfb), driven by keys as a person drives it (xdotool).
// Windows are waited for through the server's map events (xev), not by polling the display.
class ProgramaReal {
public:
    // The copy's working years move to today's: the program works in today's year.
    // Throws when Xvfb, xev or xdotool is missing or the copy cannot be made.
    ProgramaReal(const QString& carpetaPrograma, const QString& rutaBase);
    ~ProgramaReal();
    ProgramaReal(const ProgramaReal&) = delete;
    ProgramaReal& operator=(const ProgramaReal&) = delete;

    // Whether the tools the real program needs here are installed.
    static bool disponible();

    QString rutaBase() const;

    // From its start until its first window is mapped; false when it ended or 30 s passed.
    bool iniciar();
    void terminar();
    qint64 pid() const;

    // Nanoseconds all the program's threads have run so far (one that ended keeps its last
    // reading: its work was the program's), or its window's thread alone.
    qint64 cpuNs(bool todosLosHilos = true);

    struct Tramo {
        double paredMs = 0;
        double cpuMs = 0;
    };
    // Waits until `listo` holds (when given) and the program (or its window's thread alone) is
    // idle, and says how long from `desdeNs` (a monotonic clock reading; 0: from the call) it
    // worked: see the definition.
    Tramo esperarReposo(qint64 desdeNs = 0, bool todosLosHilos = true, const std::function<bool()>& listo = {});

    // Keys or text through xdotool (its arguments), untimed; then waits for the program idle.
    void xdotool(const QStringList& argumentos);
    // The program's topmost window gets the focus, as a window manager gives it to the window
    // left on top when another one closes; then the program is left idle.
    void enfocar();
    // What a timed key must bring about before the program is idle: without it, a key that
    // reaches a busy machine late would be timed as the rest before it.
    enum class Efecto { ventanaNueva, ventanaCerrada };
    // One key (xdotool's name), timed from the moment it is sent to the program idle with its
    // effect seen; throws when the effect does not come within 30 s.
    Tramo tecla(const QString& nombre, Efecto efecto);

    // The program's windows now mapped, bottom to top as they came.
    QStringList ventanas();

private:
    void seguirVentanas();

    QTemporaryDir carpeta_;
    QProcess servidor_;
    QProcess eventos_;
    QProcessEnvironment entorno_;
    std::unique_ptr<QProcess> vantora_;
    QHash<QString, qint64> hilosVistos_;
    QStringList pila_;  // the program's mapped windows in the order they were mapped
};
