#pragma once
// The columns of the sales editor's lines grid by key, as positions counted from 1 (the grid's
// value store counts the same columns from 0). Every handler of the lines reads them by these.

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
