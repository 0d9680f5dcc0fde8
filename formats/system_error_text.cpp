/*
 * Turns an errno value into a short French reason for an error message. The texts have neither a
 * capital nor a final full stop, because callers such as PatchableFileWriter::Fail put them after
 * a colon and add the stop themselves.
 */
#include <cerrno>
#include <string>

#include "file_result.h"

// The system's own texts follow the C library's language, English on most machines; the
// program speaks French throughout, so the reasons a user can meet are written out here.
std::string SystemErrorText(int error) {
    switch (error) {
        // A used-up quota gets the same text as a full disc: for the user, both mean that no more
        // space can be had.
        case ENOSPC:
        case EDQUOT:
            return "le disque est plein";
        case EACCES:
        case EPERM:
            return "accès refusé";
        case ENOENT:
            return "fichier ou dossier introuvable";
        case ENOTDIR:
            return "un élément du chemin n'est pas un dossier";
        case EISDIR:
            return "c'est un dossier";
        case EROFS:
            return "le support est en lecture seule";
        case ENAMETOOLONG:
            return "nom trop long";
        case EFBIG:
        case EOVERFLOW:
            return "fichier trop grand";
        case EIO:
            return "erreur d'entrée-sortie";
        case ELOOP:
            return "trop de liens symboliques à suivre";
        case EBUSY:
            return "périphérique ou ressource occupé";
        case ETXTBSY:
            return "fichier d'un programme en cours d'exécution";
        // Given for a seek or a positioned write on a pipe, which can only be written in sequence.
        case ESPIPE:
            return "ce fichier ne s'écrit que d'un trait, sans retour en arrière";
        // One code covers two situations, a FIFO opened without a reader and a missing device, so
        // the text names both.
        case ENXIO:
            return "personne ne lit à l'autre bout, ou le périphérique est absent";
        case ENODEV:
            return "périphérique absent";
        case EMFILE:
        case ENFILE:
            return "trop de fichiers ouverts";
        case ENOMEM:
            return "mémoire insuffisante";
        case EEXIST:
            return "le fichier existe déjà";
        // EWOULDBLOCK has this same value on Linux; a separate case for it would be a duplicate
        // label and not compile.
        case EAGAIN:
            return "ressource momentanément indisponible";
        case EINTR:
            return "opération interrompue";
        case EINVAL:
            return "paramètre invalide";
        // On Linux EOPNOTSUPP is the same number, so it is covered here too.
        case ENOTSUP:
            return "opération non prise en charge par ce système de fichiers";
        case ESTALE:
            return "fichier réseau qui n'existe plus";
        case ETIMEDOUT:
            return "délai d'attente dépassé";
        case EPIPE:
            return "le lecteur à l'autre bout a disparu";
        // The number is kept so that an unlisted error can still be looked up: 9 gives "erreur
        // système 9".
        default:
            return "erreur système " + std::to_string(error);
    }
}
