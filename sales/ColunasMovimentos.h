#pragma once
// The columns of the sales editor's lines grid by key, as positions counted from 1, as the grid's
// events count columns. Handlers read and write a line's cells by these keys through
// LinhaMovimentos, the one place that finds a key's column in the grid's value store.

namespace ColunasMovimentos {

enum Coluna : int {
    Mov = 1,
    Artigo,
    Nome,
    Qtd,
    PUnit,
    Desconto,
    IVA,
    Tipo,
    Estado,
    Alterado,
    LinN,
    DComp,
    Stock,
    VlLinha,
    DataUVenda,
    Preco,
    Compra,
    DocOr,
    DocAno,
    DocNum,
    DocSer,
    DocLin,
    Arm,
    Un,
    Associado,
    ArtDes,
};

} // namespace ColunasMovimentos
