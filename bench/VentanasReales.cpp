#include "VentanasReales.h"

#include "GeneradorEscuela.h"
#include "ProgramaReal.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

using Tramo = ProgramaReal::Tramo;

const QString kIngreso = QStringLiteral("ventana real: Enter del ingreso a la ventana principal llena");

// The times of each line, its sessions in order; the lines in the order they were first timed.
class Tramos {
public:
    void anotar(const QString& linea, const Tramo& tramo)
    {
        if (!tramos_.contains(linea))
            orden_ << linea;
        tramos_[linea].append(tramo);
        cargas_[linea].append(cargaMaquina());
    }
    void fallar(const QString& linea, const QString& error)
    {
        if (!tramos_.contains(linea))
            orden_ << linea;
        tramos_[linea];
        if (!errores_.contains(linea))
            errores_.insert(linea, error);
    }
    // Wall and CPU medians of the sessions, with the machine's load when they were timed; the
    // first session's wall apart.
    QList<Medida> medidas() const
    {
        QList<Medida> medidas;
        for (const QString& linea : orden_) {
            Medida m;
            m.nombre = linea;
            m.error = errores_.value(linea);
            const QList<Tramo>& t = tramos_[linea];
            if (m.error.isEmpty() && t.isEmpty())
                m.error = QStringLiteral("sin sesiones");
            if (!m.error.isEmpty()) {
                medidas << m;
                continue;
            }
            QList<double> pared, cpu, carga = cargas_[linea];
            for (const Tramo& tramo : t) {
                pared << tramo.paredMs;
                cpu << tramo.cpuMs;
            }
            m.primera = pared.first();
            const auto mediana = [](QList<double> v) {
                std::sort(v.begin(), v.end());
                const qsizetype n = v.size();
                return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
            };
            m.mediana = mediana(pared);
            m.peor = *std::max_element(pared.begin(), pared.end());
            m.cpu = mediana(cpu);
            m.carga = mediana(carga);
            m.referencia = referenciaMaquinaMs();
            medidas << m;
        }
        return medidas;
    }

private:
    QStringList orden_;
    QHash<QString, QList<Tramo>> tramos_;
    QHash<QString, QList<double>> cargas_;
    QHash<QString, QString> errores_;
};

// A key that must bring a new window up; `enfocar` false when a menu is open and has the keys.
Tramo abrir(ProgramaReal& programa, const QString& tecla, bool enfocar = true)
{
    if (enfocar)
        programa.enfocar();
    return programa.tecla(tecla, ProgramaReal::Efecto::ventanaNueva);
}

// A key that must close the window on top.
Tramo cerrar(ProgramaReal& programa, const QString& tecla)
{
    programa.enfocar();
    return programa.tecla(tecla, ProgramaReal::Efecto::ventanaCerrada);
}

// A menu's command: the menu opened by its mnemonic, then the command `abajo` rows below the
// first, chosen with Enter (timed).
Tramo abrirDelMenu(ProgramaReal& programa, const QString& menu, int abajo)
{
    programa.enfocar();
    programa.xdotool({"key", "alt+" + menu});
    for (int i = 0; i < abajo; ++i)
        programa.xdotool({"key", "Down"});
    return abrir(programa, QStringLiteral("Return"), false);
}

// The start of a session: the user chosen and the password typed on the login window at rest,
// timed from the Enter that starts the session to the main window shown, filled and idle.
void ingresar(ProgramaReal& programa, Tramos& tramos)
{
    if (!programa.iniciar())
        throw std::runtime_error("la ventana de ingreso no apareció");
    programa.enfocar();
    programa.xdotool({"type", kUsuarioEscuelaGrande});
    programa.xdotool({"key", "Tab"});
    programa.xdotool({"type", kContrasenaEscuelaGrande});
    const Tramo tramo = programa.tecla(QStringLiteral("Return"), ProgramaReal::Efecto::ventanaNueva);
    if (programa.ventanas().size() != 1)
        throw std::runtime_error("el ingreso no llegó a la ventana principal");
    tramos.anotar(kIngreso, tramo);
}

struct Sesion {
    QStringList lineas;  // what it times, for its errors
    std::function<void(ProgramaReal&, const std::function<void(int, const Tramo&)>&)> recorrer;
};

}  // namespace

QList<Medida> medirVentanasReales(ProgramaReal& programa, const std::function<void()>& antesDeIniciar,
                                  int filaSeccion, int sesiones)
{
    const QStringList vez = {QStringLiteral(", primera vez en la sesión"), QStringLiteral(", segunda vez")};
    const auto dosVeces = [&](const QString& linea) { return QStringList{linea + vez[0], linea + vez[1]}; };
    const QString secciones = QStringLiteral("ventana real: lista de secciones");
    const QString alumnos = QStringLiteral("ventana real: alumnos de la sección más grande");
    const QString ficha = QStringLiteral("ventana real: ficha de un alumno");
    const QString cierre = QStringLiteral("ventana real: cerrar los alumnos, hasta la lista de secciones al día");
    const QString listado = QStringLiteral("ventana real: listado A de la escuela hasta su vista previa");
    const QString auditoria = QStringLiteral("ventana real: auditoría hasta \"Fin del proceso\"");

    // Each session is a fresh start of the program: what a window costs the first time a
    // person opens it in a day, then again.
    const QList<Sesion> recorridos = {
        {dosVeces(secciones) + dosVeces(alumnos) + dosVeces(ficha) + dosVeces(cierre),
         [&](ProgramaReal& p, const std::function<void(int, const Tramo&)>& anotar) {
             anotar(0, abrirDelMenu(p, "s", 0));
             // The largest section chosen in the list, as the person goes down to it.
             p.enfocar();
             p.xdotool({"key", "ctrl+Home"});
             for (int i = 0; i < filaSeccion; ++i)
                 p.xdotool({"key", "Down"});
             for (int v = 0; v < 2; ++v) {
                 anotar(2 + v, abrir(p, "alt+a"));
                 anotar(4 + v, abrir(p, "alt+a"));
                 cerrar(p, "Escape");
                 anotar(6 + v, cerrar(p, "Escape"));
             }
             cerrar(p, "Escape");
             anotar(1, abrirDelMenu(p, "s", 0));
         }},
        {dosVeces(listado),
         [&](ProgramaReal& p, const std::function<void(int, const Tramo&)>& anotar) {
             abrirDelMenu(p, "l", 1);
             p.xdotool({"key", "alt+m"});
             p.xdotool({"key", "alt+l"});
             for (int v = 0; v < 2; ++v) {
                 anotar(v, abrir(p, "alt+v"));
                 cerrar(p, "Escape");
             }
         }},
        {dosVeces(auditoria),
         [&](ProgramaReal& p, const std::function<void(int, const Tramo&)>& anotar) {
             abrirDelMenu(p, "u", 0);
             for (int v = 0; v < 2; ++v) {
                 anotar(v, abrir(p, "alt+i"));
                 // The message closed, its report window comes up; closed too.
                 cerrar(p, "Return");
                 cerrar(p, "Escape");
             }
         }},
    };
    // RENDIMIENTO_SOLO=<text> longer than "ventana real": only the sessions with a line that holds it.
    const QString solo = qEnvironmentVariable("RENDIMIENTO_SOLO");
    const auto elegida = [&](const Sesion& sesion) {
        return solo.size() <= QStringLiteral("ventana real").size() ||
               std::any_of(sesion.lineas.begin(), sesion.lineas.end(),
                           [&](const QString& linea) { return linea.contains(solo); });
    };
    Tramos tramos;
    for (int s = 0; s < sesiones; ++s) {
        for (const Sesion& sesion : recorridos) {
            if (!elegida(sesion))
                continue;
            try {
                antesDeIniciar();
                ingresar(programa, tramos);
                sesion.recorrer(programa, [&](int linea, const Tramo& t) { tramos.anotar(sesion.lineas[linea], t); });
            } catch (const std::exception& e) {
                for (const QString& linea : sesion.lineas)
                    tramos.fallar(linea, QString::fromStdString(e.what()));
            }
            programa.terminar();
        }
    }
    return tramos.medidas();
}
