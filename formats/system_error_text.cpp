/*
 * Turns a positive errno value into a short reason, passed through Messages::tr. The texts are
 * fragments without capital or full stop, because callers set them inside a sentence, as
 * AvErrorText's callers do between parentheses.
 */
#include <cerrno>
#include <string>

#include "file_result.h"
#include "language.h"
#include "message_format.h"

// The system's own texts follow the C library's language, English on most machines; the
// program speaks French throughout, so the reasons a user can meet are written out here.
std::string SystemErrorText(int error) {
    // Two names with the same value cannot both be labels here: on Linux EWOULDBLOCK equals EAGAIN
    // and EOPNOTSUPP equals ENOTSUP, so those are covered already.
    switch (error) {
        case ENOSPC:
        // The user's quota is used up, though the disk itself may have room.
        case EDQUOT:
            return Messages::tr("le disque est plein");
        case EACCES:
        case EPERM:
            return Messages::tr("accès refusé");
        case ENOENT:
            return Messages::tr("fichier ou dossier introuvable");
        case ENOTDIR:
            return Messages::tr("un élément du chemin n'est pas un dossier");
        case EISDIR:
            return Messages::tr("c'est un dossier");
        case EROFS:
            return Messages::tr("le support est en lecture seule");
        case ENAMETOOLONG:
            return Messages::tr("nom trop long");
        case EFBIG:
        case EOVERFLOW:
            return Messages::tr("fichier trop grand");
        case EIO:
            return Messages::tr("erreur d'entrée-sortie");
        case ELOOP:
            return Messages::tr("trop de liens symboliques à suivre");
        case EBUSY:
            return Messages::tr("périphérique ou ressource occupé");
        case ETXTBSY:
            return Messages::tr("fichier d'un programme en cours d'exécution");
        // Comes from seeking in a pipe or similar, which a writer that goes back to patch its
        // headers would do.
        case ESPIPE:
            return Messages::tr("ce fichier ne s'écrit que d'un trait, sans retour en arrière");
        // Opening a named pipe for writing without blocking gives this when no reader has it open.
        case ENXIO:
            return Messages::tr("personne ne lit à l'autre bout, ou le périphérique est absent");
        case ENODEV:
            return Messages::tr("périphérique absent");
        // EMFILE is the limit of the process, ENFILE that of the whole system.
        case EMFILE:
        case ENFILE:
            return Messages::tr("trop de fichiers ouverts");
        case ENOMEM:
            return Messages::tr("mémoire insuffisante");
        case EEXIST:
            return Messages::tr("le fichier existe déjà");
        case EAGAIN:
            return Messages::tr("ressource momentanément indisponible");
        case EINTR:
            return Messages::tr("opération interrompue");
        case EINVAL:
            return Messages::tr("paramètre invalide");
        case ENOTSUP:
            return Messages::tr("opération non prise en charge par ce système de fichiers");
        case ESTALE:
            return Messages::tr("fichier réseau qui n'existe plus");
        case ETIMEDOUT:
            return Messages::tr("délai d'attente dépassé");
        case EPIPE:
            return Messages::tr("le lecteur à l'autre bout a disparu");
        // Keeps the number, so that a rare error can still be looked up.
        default:
            return Messages::Format(Messages::tr("erreur système %1"), {std::to_string(error)});
    }
}
