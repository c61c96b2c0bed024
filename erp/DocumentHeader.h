#pragma once
// The header (Cab) of a commercial document object: plain values the desk sets and reads by
// member name. Values are taken as the desk has them (numbers, numeric texts, "dd-mm-yyyy" dates,
// "hh:mm" times) and checked when the document is stored; after a read or a save they hold the
// stored values (dates as "dd-mm-yyyy" texts, money as Currency).

#include <QVariant>

class DocumentHeader
{
public:
    // The key and what the document is.
    QVariant Ano;
    QVariant TipoDocumento;
    QVariant Serie;
    QVariant NossoNoDocumento;
    QVariant Data;
    QVariant AreaGestao;
    QVariant Sector;
    QVariant TipoTerceiro;
    QVariant Terceiro;
    QVariant TipoPreco;
    // Members the desk sets on a new document (most of them written back on a stored one).
    QVariant NumeroContribuinte;
    QVariant DescontoCabecalho;
    QVariant Processo;
    QVariant VossoNoDocumento;
    QVariant MeiodeTransporte;
    QVariant Matricula;
    QVariant MatriculaReboque;
    QVariant Reference;
    QVariant Reason;
    QVariant LocalCarga;
    QVariant LocalDescarga;
    QVariant SerieOriginal;
    QVariant NumeroOriginal;
    QVariant HoraCarga;
    QVariant HoraDescarga;
    QVariant DataCarga;
    QVariant DataDescarga;
    QVariant Vendedor;
    // State, read: -1 annulled, settled, converted.
    QVariant NumeroViasemitidas;
    QVariant Liquidado;
    QVariant Convertido;
};
